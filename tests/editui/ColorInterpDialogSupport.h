// Runs the ColorInterpolator dialog on a scene node with the test's steps,
// and reads the preview nodes, the key lists and the scales it shows.
#pragma once

#include "tests/common/FieldItems.h"
#include "tests/editui/DialogDriver.h"
#include "tests/editui/NodeDialogTestSupport.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "editui/ColorInterpModeWorkers.h"
#include "editui/DlgX3D_ColorInterp.h"
#include "editui/PnColorInterp.h"
#include "editui/PnColorInterpV.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "view3d/ColorScales.h"
#include "view3d/X3dModelBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editui::test {

inline std::vector<double> doubleValues(const vrml::ZNode& node, const wchar_t* name)
{
    return testsupport::fieldItems<double>(node, name, &qwk::GenValue::getDoubleList);
}

inline std::vector<qwk::Color3F> colourValues(const vrml::ZNode& node, const wchar_t* name)
{
    return testsupport::fieldItems<qwk::Color3F>(node, name, &qwk::GenValue::getColor3FList);
}

inline std::vector<double> listValues(const qwk::DoubleList& list)
{
    std::vector<double> out;
    for (int i = 0; i < list.count(); ++i)
        out.push_back(list.get(i));
    return out;
}

inline bool sameColour(const qwk::Color3F& a, const qwk::Color3F& b, float tolerance = 1e-5f)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline qwk::Point3D translationOf(const vrml::ZNode& transform)
{
    return transform.field(L"translation").value()->getPoint3D();
}

// The x of each tick of the scale's first row.
inline std::vector<double> tickXs(const x3d::model2d::ScaleBase& scale)
{
    std::vector<double> out;
    const vrml::ZNodeList ticks = scale.firstRow().transformNode().field(L"children").nodeList();
    for (int i = 0; i < ticks.count(); ++i) {
        const vrml::ZNode lineSet = vrml::zNodeGeometry(ticks.at(i));
        const qwk::Point3DList points = x3d::pointsOf(x3d::coordNodeOf(lineSet));
        out.push_back(points.count() > 0 ? points.get(0).x : 0.0);
    }
    return out;
}

inline vrml::ZNode tickOf(const x3d::model2d::ScaleBase& scale, int index)
{
    return scale.firstRow().transformNode().field(L"children").nodeList().at(index);
}

inline vrml::ZNode markerShapeOf(const vrml::ZNode& markerTransform)
{
    return markerTransform.field(L"children").nodeList().at(0);
}

inline qwk::Color3F sampleColour(DlgX3D_ColorInterp& dialog)
{
    return dialog.sampleRect().materialNode().field(L"diffuseColor").value()->getColor();
}

inline int whichChoice(const vrml::ZNode& node)
{
    return node.field(L"whichChoice").value()->getInt();
}

// Types into the shown edit of the control id, as a user would: both panels
// use the same ids, and only the active panel's controls are shown.
inline void typeInto(QWidget* window, int id, const char* utf8)
{
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (edit->property("ctrlId").toInt() == id && edit->isVisibleTo(window)) {
            edit->selectAll();
            edit->del();
            QTest::keyClicks(edit, QString::fromUtf8(utf8));
            return;
        }
    ADD_FAILURE() << "no shown edit " << id;
}

const qwk::Color3F kRed(1, 0, 0);
const qwk::Color3F kGreen(0, 1, 0);
const qwk::Color3F kBlue(0, 0, 1);

// A scene holding the ColorInterpolator CI; the dialog is run on it.
class ColorInterpDialogTest : public testing::Test {
  protected:
    void open(const std::string& keys, const std::string& colours)
    {
        doc = sceneFromText("#X3D V3.2 utf8\nPROFILE Immersive\nDEF CI ColorInterpolator { key [ " + keys +
                            " ] keyValue [ " + colours + " ] }\n");
        node = vrml::G3dBase::findNodeByDef(doc->getScene(), L"CI");
        ASSERT_NE(node, nullptr);
    }
    // Runs the dialog; the steps run once it is open and must end it.
    bool run(const std::function<void(DlgX3D_ColorInterp&, QWidget*)>& steps)
    {
        whenModalOpens([&steps](QWidget* window) {
            auto* dialog = dynamic_cast<DlgX3D_ColorInterp*>(window);
            if (!dialog) {
                ADD_FAILURE() << "not the ColorInterpolator dialog";
                return;
            }
            steps(*dialog, window);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the steps left the dialog open";
                dialog->endDialog(ADialogBase::kResultCancel);
            }
        });
        return runColorInterpDialog(nullptr, node, doc->getScene());
    }
    static void ok(DlgX3D_ColorInterp& dialog) { dialog.onButtonClicked(ADialogBase::kIdOk); }
    static void cancel(DlgX3D_ColorInterp& dialog) { dialog.onButtonClicked(ADialogBase::kIdCancel); }
    // The keys panel's editor selects the key, as a tick click does.
    static void selectKey(DlgX3D_ColorInterp& dialog, int index)
    {
        ASSERT_FALSE(dialog.keysWorker()->acceptPickedNode(tickOf(dialog.keyScale(), index)));
    }
    std::vector<double> nodeKeys() const { return doubleValues(vrml::ZNode(node), L"key"); }
    std::vector<qwk::Color3F> nodeColours() const { return colourValues(vrml::ZNode(node), L"keyValue"); }

    std::unique_ptr<vrml::G3dDoc> doc;
    qwk::GenElem* node = nullptr;
    RecordingPrompter prompter;
};

} // namespace editui::test
