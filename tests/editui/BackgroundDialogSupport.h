// Runs the Background dialog on a scene node with the test's steps, and reads
// the copy, the preview Background and the two scales it shows.
#pragma once

#include "tests/common/FieldItems.h"
#include "tests/editui/ColorInterpDialogSupport.h"

#include "base/GStringList.h"
#include "editui/BkgndSkyModeWorker.h"
#include "editui/DlgX3D_Background.h"
#include "editui/FieldEditScript.h"
#include "editui/PnBackgroundGnd.h"
#include "editui/PnBackgroundT.h"
#include "view3d/View3D.h"
#include "view3d/window/ACtrlX3D.h"
#include "view3d/window/App3DView.h"

#include <numbers>

namespace editui::test {

constexpr double kPi = std::numbers::pi;

inline std::vector<std::wstring> stringValues(const vrml::ZNode& node, const wchar_t* name)
{
    return testsupport::fieldItems<std::wstring>(node, name, &qwk::GenValue::getStringList);
}

// The colour of each key of the scale's band.
inline std::vector<qwk::Color3F> bandColours(const x3d::model2d::ScaleBase& scale)
{
    return colourValues(x3d::colorNodeOf(scale.band().faceSetNode()), L"color");
}

inline void expectColours(const std::vector<qwk::Color3F>& got, const std::vector<qwk::Color3F>& want,
                          const std::string& what = "")
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(sameColour(got[i], want[i])) << what << " colour " << i;
}

inline void expectValues(const std::vector<double>& got, const std::vector<double>& want,
                         const std::string& what = "", double tolerance = 1e-5)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tolerance) << what << " value " << i;
}

// The scripted answers of the colour and URL dialogs, for the test's lifetime.
struct ScriptedFieldDialogs {
    ScriptedFieldDialogs() : previous(setFieldEditScript(&script)) {}
    ~ScriptedFieldDialogs() { setFieldEditScript(previous); }
    FieldEditScript script;
    FieldEditScript* previous;
};

// Shows the tab as a click on it does.
inline void showTab(DlgX3D_Background& dialog, int index)
{
    dialog.selectPanel(index);
}

// A scene holding the Background BG; the dialog is run on it.
class BackgroundDialogTest : public testing::Test {
  protected:
    void open(const std::string& fields)
    {
        doc = sceneFromText("#X3D V3.2 utf8\nPROFILE Immersive\nDEF BG Background { " + fields + " }\n");
        node = vrml::G3dBase::findNodeByDef(doc->getScene(), L"BG");
        ASSERT_NE(node, nullptr);
    }
    // Runs the dialog; the steps run once it is open and must end it.
    bool run(const std::function<void(DlgX3D_Background&, QWidget*)>& steps)
    {
        whenModalOpens([&steps](QWidget* window) {
            auto* dialog = dynamic_cast<DlgX3D_Background*>(window);
            if (!dialog) {
                ADD_FAILURE() << "not the Background dialog";
                return;
            }
            steps(*dialog, window);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the steps left the dialog open";
                dialog->endDialog(ADialogBase::kResultCancel);
            }
        });
        return runBackgroundDialog(nullptr, node, doc->getScene());
    }
    static void ok(DlgX3D_Background& dialog) { dialog.onButtonClicked(ADialogBase::kIdOk); }
    static void cancel(DlgX3D_Background& dialog) { dialog.onButtonClicked(ADialogBase::kIdCancel); }

  public:
    // One tick of the preview: the deferred navigation-mode switch takes
    // effect, transitions step.
    static void tickPreview(DlgX3D_Background& dialog)
    {
        if (vrml::View3D* view = dialog.preview().getView3D())
            view->idleStep();
    }
    static void tick(DlgX3D_Background& dialog) { tickPreview(dialog); }

  protected:
    static std::wstring navigationMode(DlgX3D_Background& dialog)
    {
        vrml::View3D* view = dialog.preview().getView3D();
        return view ? view->getCurrentInternalNavMode() : std::wstring();
    }
    std::vector<double> nodeDoubles(const wchar_t* name) const
    {
        return doubleValues(vrml::ZNode(node), name);
    }
    std::vector<qwk::Color3F> nodeColours(const wchar_t* name) const
    {
        return colourValues(vrml::ZNode(node), name);
    }
    std::vector<std::wstring> nodeStrings(const wchar_t* name) const
    {
        return stringValues(vrml::ZNode(node), name);
    }

    std::unique_ptr<vrml::G3dDoc> doc;
    qwk::GenElem* node = nullptr;
    RecordingPrompter prompter;
};

} // namespace editui::test
