// "Edit Dialog" in a shown main window: after OK the editor's view shows the
// dialog's colour at once, and Undo and Redo bring the picture back and forth.
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/TestPaths.h"
#include "tests/editor/FrameChrome.h"
#include "tests/editui/DialogDriver.h"
#include "tests/editui/NodeDialogTestSupport.h"

#include "appframe/CommandRegistry.h"
#include "appframe/GuiTreeItem.h"
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "base/AppErrorHandler.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/frame/AppFactories.h"
#include "editor/frame/CMainFrame.h"
#include "editor/panes/OvTreeCtrl.h"
#include "editui/NodeDialogRun.h"
#include "editui/NodeDialogs.h"
#include "view3d/window/App3DDoc.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QSettings>
#include <QTest>

#include <filesystem>

namespace {

using qwk::GenElem;
using vrml::G3dBase;

// Judges by ranges rather than an exact colour, since lighting changes the shade: (180, 20, 20)
// counts as red, while a grey such as (180, 180, 180) does not.
bool isRed(const QColor& c)
{
    return c.red() > 120 && c.green() < 60 && c.blue() < 60;
}

// The same limits as isRed() with the channels exchanged, so no colour can pass both tests.
bool isBlue(const QColor& c)
{
    return c.blue() > 120 && c.red() < 60 && c.green() < 60;
}

// Builds a real main window over the box scene and reads its colour from rendered frames. The view
// is a plain pointer because the frame owns it as its central widget.
class EditDialogWindow : public testing::Test {
  protected:
    void SetUp() override
    {
        // Checked before any window is built, since the pictures compared in the test need a real
        // window with an OpenGL context.
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        ASSERT_TRUE(folder.ok());
        // Sends the user settings to the scratch folder, so that the test does not use the
        // settings of whoever runs it. It has to precede the frame, because a changed path does
        // not affect QSettings objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        const auto path =
            std::filesystem::path(ORVEL_CORPUS_DIR) / "xj3d-parsetest/parsetest/geometry/box.wrl";
        // The factory creates the usual editor document and then gives it the loaded box scene as
        // its root. The path is captured by value, so the factory does not depend on this
        // function's local.
        document = std::make_unique<WnCDocument>([path](int flag, WnCDocument* owner) -> AppDoc* {
            AppDoc* doc = createAppDoc(flag, owner);
            auto* root = new vrml::G3dDoc(path.wstring(), doc->getErrorHandler(), true);
            root->loadFile(path.wstring());
            // Loading must not count as an edit: the Undo in the test should find the dialog's
            // step and nothing older.
            root->clearUndoHistory();
            static_cast<App3DDoc*>(doc)->setRoot(root);
            return doc;
        });
        frame = std::make_unique<CMainFrame>();
        frame->setActiveDocument(document.get());
        app.setMainFrame(frame.get());
        view = new WnCView(document.get(), createAppView);
        frame->setCentralWidget(view);
        hideFrameChrome(*frame);
        frame->resize(300, 240);
        frame->show();
        // The context is checked only after the window is exposed, since a Qt OpenGL widget
        // creates it when it is first shown.
        if (!QTest::qWaitForWindowExposed(frame.get()) || !view->context() || !view->context()->isValid())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
        QTest::qWait(100);
    }
    void TearDown() override
    {
        // The frame goes first because it owns the view, which was made over the document.
        frame.reset();
        document.reset();
    }
    // Takes the middle from the image's own size rather than the widget's, because the two differ
    // on a scaled display.
    QColor centre()
    {
        const QImage image = testsupport::nextFrame(*view);
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    // Opens the Nodes pane and fills it before searching, then selects the Material by its type
    // name. The last check makes sure that the frame has taken over the tree's selection.
    void selectMaterial()
    {
        ASSERT_TRUE(frame->commands().execute(WnMainFrame3DDock::kToggleNodes));
        ASSERT_TRUE(frame->refreshPanes(nullptr, nullptr));
        auto* tree = dynamic_cast<OvTreeCtrl*>(frame->treePane()->tree());
        ASSERT_NE(tree, nullptr);
        for (const auto& item : tree->items())
            if (G3dBase::nodeTypeName(item->element) == L"Material")
                tree->setCurrentIndex(tree->indexOf(item.get()));
        ASSERT_EQ(G3dBase::nodeTypeName(frame->getSelectedNode()), L"Material");
    }

    WnApp app{false};
    ScratchFolder folder;
    std::unique_ptr<WnCDocument> document;
    std::unique_ptr<CMainFrame> frame;
    WnCView* view = nullptr;
    editui::test::Log log;
};

TEST_F(EditDialogWindow, TheViewShowsTheDialogsColourAndUndoTakesItBack)
{
    ASSERT_TRUE(isRed(centre()));
    selectMaterial();
    // The selected node is a Material, yet the runner is registered for the Shape kind, whose
    // dialog also serves the nodes inside a Shape.
    ScopedNodeDialogRunner row(NodeDialogKind::Shape, [this](SysApp*, GenElem* node, GenElem*, GenElem*) {
        editui::test::TestNodeDlg dialog(102, log);
        dialog.addRecordingPanel("Shape");
        // Edits the dialog's copy of the node and not the scene, so the blue can reach the view
        // only through OK. The dialog is captured by reference, which holds because it outlives
        // the run below.
        whenModalOpens([&dialog](QWidget*) {
            GenElem* appearance = G3dBase::findField(dialog.copy(), L"appearance").getNode();
            G3dBase::findField(appearance, L"material")
                .getNode()
                ->obtainAttr(L"diffuseColor")
                ->setValueFromText(L"0 0 1");
            dialog.onButtonClicked(ADialogBase::kIdOk);
        });
        return runNodeDialogOnCopy(dialog, node);
    });
    ASSERT_TRUE(frame->commands().execute(editorcmd::kTreeEditDialog));
    // The picture is taken directly after the command, without waiting, because the view has to
    // show the new colour in its next frame.
    EXPECT_TRUE(isBlue(centre()));
    ASSERT_TRUE(frame->commands().execute(editorcmd::kUndo));
    EXPECT_TRUE(isRed(centre()));
    ASSERT_TRUE(frame->commands().execute(editorcmd::kRedo));
    EXPECT_TRUE(isBlue(centre()));
}

} // namespace
