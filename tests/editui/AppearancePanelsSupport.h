// A node dialog that plays the Shape dialog's part for the appearance
// panels: it edits a Shape, builds the copy into its preview, adds the
// appearance panels below it and counts the host calls they make.
#pragma once

#include "tests/common/RequireEnv.h"
#include "tests/editui/DialogDriver.h"
#include "tests/editui/NodeDialogTestSupport.h"

#include "appframe/core/AppDoc.h"
#include "base/Colors.h"
#include "docmodel/GenValue.h"
#include "editui/AppearancePanelHost.h"
#include "editui/DlgNd.h"
#include "editui/FieldEditScript.h"
#include "editui/NodeDialogRun.h"
#include "runtime/FullPScope.h"
#include "runtime/PField.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "view3d/window/ACtrlX3D.h"
#include "view3d/window/App3DView.h"

#include <QGuiApplication>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace editui::test {

constexpr int kShapeType = 102;

class AppearanceHostDlg : public DlgNd, public AppearancePanelHost {
  public:
    explicit AppearanceHostDlg(qwk::GenElem* sceneRoot, int viewFlag = 0)
        : DlgNd(2, nullptr, sceneRoot, L"Shape", viewFlag)
    {
        makeCopy(kShapeType);
        // The Shape dialog's own panels come first; one stands for them.
        addPanel(new RecordingNdPanel(this, "Shape", log));
    }

    void layoutExtra() override { placePreview(); }
    void buildDialog() override
    {
        auto* previewDoc = dynamic_cast<vrml::G3dDoc*>(preview().getDocumentRoot());
        if (!previewDoc)
            return;
        previewDoc->getScene()->appendCopy(copy());
        preview().document()->attachWorld(preview().view());
        if (vrml::FullPScope* scene = preview().getScene()) {
            const vrml::ZNodeList roots = vrml::ZField(scene->rootField()).nodeList();
            if (roots.count() > 0)
                previewShape = roots.at(0);
        }
        addAppearancePanels(*this, copy(), previewShape, reuse());
    }
    int getInitialPanel() override { return initial; }

    // This host never drops a panel: the panels already in the dialog are
    // the ones taken back, and new ones are added after them.
    void rebuildPanels() override
    {
        ++rebuilds;
        addAppearancePanels(*this, copy(), previewShape, reuse());
        buildTabs();
    }
    void resetView() override { ++resets; }
    bool geometryIs3D() const override { return is3D; }

    PanelReuse reuse()
    {
        return [this](const std::wstring& key, qwk::GenElem* node, const vrml::ZNode& preview,
                      const std::wstring& title) { return findPanel(key, node, preview, title) != nullptr; };
    }
    std::vector<std::wstring> titles() const
    {
        std::vector<std::wstring> out;
        for (APanel* panel : panels())
            out.push_back(panel->title());
        return out;
    }
    template <class Panel> Panel* panel() const
    {
        for (APanel* p : panels())
            if (auto* found = dynamic_cast<Panel*>(p))
                return found;
        return nullptr;
    }
    // Makes the panel the active one, as a click on its tab does.
    void activatePanel(APanel* panel)
    {
        for (size_t i = 0; i < panels().size(); ++i)
            if (panels()[i] == panel)
                selectPanel(static_cast<int>(i));
    }

    Log log;
    vrml::ZNode previewShape;
    int initial = 0;
    int rebuilds = 0;
    int resets = 0;
    bool is3D = true;
};

// A scene with one Shape S, and the host dialog run on it with the test's
// steps and the field-edit script installed.
class AppearancePanelsTest : public testing::Test {
  protected:
    void SetUp() override
    {
        // The preview needs an OpenGL window.
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        previous_ = setFieldEditScript(&script);
    }
    void TearDown() override { setFieldEditScript(previous_); }

    void open(const std::string& shape)
    {
        doc = sceneFromText("#X3D V3.2 utf8\nPROFILE Full\n" + shape + "\n");
        node = vrml::G3dBase::findNodeByDef(doc->getScene(), L"S");
        ASSERT_NE(node, nullptr);
    }
    // Runs the dialog; the steps run once it is open, and OK or Cancel ends
    // it afterwards. True after OK.
    bool run(const std::function<void(AppearanceHostDlg&)>& steps, bool ok = false, int viewFlag = 0)
    {
        AppearanceHostDlg dialog(doc->getScene(), viewFlag);
        whenModalOpens([&](QWidget*) {
            steps(dialog);
            if (dialog.isVisible())
                dialog.onButtonClicked(ok ? ADialogBase::kIdOk : ADialogBase::kIdCancel);
            if (dialog.isVisible())
                dialog.endDialog(ok ? ADialogBase::kResultOk : ADialogBase::kResultCancel);
        });
        return runNodeDialogOnCopy(dialog, node);
    }

    FieldEditScript script;
    std::unique_ptr<vrml::G3dDoc> doc;
    qwk::GenElem* node = nullptr;
    RecordingPrompter prompter;

  private:
    FieldEditScript* previous_ = nullptr;
};

inline qwk::Color3F colourOf(const vrml::ZNode& node, const wchar_t* name)
{
    return node.field(name).value()->getColor();
}

inline double numberOf(const vrml::ZNode& node, const wchar_t* name)
{
    return node.field(name).value()->getDouble();
}

} // namespace editui::test
