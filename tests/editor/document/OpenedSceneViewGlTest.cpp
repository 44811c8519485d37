// Opening scenes in the editor's own window: where the view stands after the
// open, that a node dialog closed with OK but no change leaves the view where
// the user moved it, and the one message a file the readers refuse gives.
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"
#include "tests/editui/DialogDriver.h"

#include "appframe/ADialogBase.h"
#include "appframe/CommandRegistry.h"
#include "appframe/GuiTreeItem.h"
#include "appframe/QtText.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "base/Points.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"
#include "editor/panes/OvTreeCtrl.h"
#include "editor/view/OvlView.h"
#include "view3d/View3D.h"
#include "view3d/window/DockBarTree.h"
#include "view3d/window/WnMainFrame3DDock.h"
#include "x3ddoc/G3dBase.h"

#include <QImage>
#include <QOpenGLContext>
#include <QSettings>
#include <cmath>
#include <fstream>

namespace {

using qwk::Point3D;

// A red box of side 2 at the origin, seen from its first Viewpoint far off
// to the +x side, looking along -x.
const char* const kSideViewpoint =
    "#VRML V2.0 utf8\n"
    "Viewpoint { position 40 0.5 0 orientation 0 1 0 1.5707963 }\n"
    "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
    "        geometry Box { size 2 2 2 } }\n";
// The same box moved to x = 50, without a Viewpoint.
const char* const kNoViewpoint = "#VRML V2.0 utf8\n"
                                 "Transform { translation 50 0 0 children Shape {\n"
                                 "  appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
                                 "  geometry Box { size 2 2 2 } } }\n";

// The tolerance holds for each axis by itself, not for the distance between the points.
void expectNear(const Point3D& actual, const Point3D& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each test gets its own running program, with a scratch folder for its settings and scene files
// and a prompter that collects the messages. The tests open scenes through doc() and read the
// viewer back through settledPose().
class OpenedSceneView : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            ORVEL_ENV_MISSING() << "needs the xcb platform";
        ASSERT_TRUE(folder.ok());
        // QSettings::setPath does not reach QSettings objects that already exist, so it comes
        // before startProgram. The user's own settings then stay out of the test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        program = startProgram();
        prompts = std::make_unique<RecordingPrompter>();
        program->frame->resize(420, 300);
        // The context is asked for only once the window is exposed, and tested for null before
        // isValid() is called on it.
        if (!QTest::qWaitForWindowExposed(program->frame.data()) || !program->view->context() ||
            !program->view->context()->isValid())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp ended early, so program may still be null here.
        // The prompter goes first, while the program is still up.
        prompts.reset();
        if (program)
            exitProgram(*program);
    }

    std::wstring write(const std::string& name, const char* text) const
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed out. Binary mode keeps the line ends as written.
        std::ofstream(folder.file(name), std::ios::binary) << text;
        return fromQString(QString::fromStdString(folder.file(name)));
    }

    // The cast gives null when the application document is of another type. view3d() builds on
    // this result without testing it, so both need a started program with an OvDoc.
    OvDoc* doc() const { return dynamic_cast<OvDoc*>(program->document->appDoc()); }
    vrml::View3D* view3d() const { return doc()->editorView()->view3d(); }

    // The viewer's position and direction once the view has drawn the frames
    // that follow everything done so far.
    void settledPose(Point3D& position, Point3D& direction)
    {
        testsupport::nextFrame(*program->view);
        testsupport::nextFrame(*program->view);
        view3d()->getViewerPose(position, direction);
    }

    bool redAtCentre()
    {
        const QImage picture = testsupport::nextFrame(*program->view);
        const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        // Comparing ratios instead of an exact colour allows for shading: (120, 10, 10) counts as
        // red since 120 > 20, while grey (200, 200, 200) and black both fail.
        return c.red() > 2 * c.green() && c.red() > 2 * c.blue();
    }

    // A failed ASSERT in here ends only this helper, not the test that called it. The command is a
    // toggle, so a second call in one test would switch the pane again.
    void selectNodeOfType(const std::wstring& type)
    {
        ASSERT_TRUE(program->frame->commands().execute(WnMainFrame3DDock::kToggleNodes));
        ASSERT_TRUE(program->frame->refreshPanes(nullptr, nullptr));
        auto* tree = dynamic_cast<OvTreeCtrl*>(program->frame->treePane()->tree());
        ASSERT_NE(tree, nullptr);
        // The loop does not stop at a match, so with several nodes of the type the last one stays
        // current. The scene used here has a single Shape.
        for (const auto& item : tree->items())
            if (vrml::G3dBase::nodeTypeName(item->element) == type)
                tree->setCurrentIndex(tree->indexOf(item.get()));
        // The frame is asked, not the tree, so this also proves that the selection got through to
        // the frame.
        ASSERT_EQ(vrml::G3dBase::nodeTypeName(program->frame->getSelectedNode()), type);
    }

    ScratchFolder folder;
    std::unique_ptr<OrvelProgram> program;
    std::unique_ptr<RecordingPrompter> prompts;
};

TEST_F(OpenedSceneView, AViewpointSceneOpensAtItsFirstViewpointAndAnotherFramedOnItsBox)
{
    ASSERT_TRUE(doc()->openFile(write("side.wrl", kSideViewpoint)));
    Point3D position;
    Point3D direction;
    settledPose(position, direction);
    expectNear(position, Point3D(40.0, 0.5, 0.0), 1e-3);
    // A viewer without rotation looks along -z. The Viewpoint's quarter turn of 1.5707963 about +y
    // swings that to -x, towards the box.
    expectNear(direction, Point3D(-1.0, 0.0, 0.0), 1e-3);
    // The line of sight runs at y = 0.5, z = 0 and meets the box, which reaches from -1 to 1 on
    // each axis, on its +x side.
    EXPECT_TRUE(redAtCentre());

    // Without a Viewpoint the view frames the box, wherever it stands.
    ASSERT_TRUE(doc()->openFile(write("plain.wrl", kNoViewpoint)));
    // The same program opens the second scene, so a pose left over from the first, with x = 40,
    // would fail the next check.
    settledPose(position, direction);
    EXPECT_NEAR(position.x, 50.0, 1e-3);
    EXPECT_NEAR(position.y, 0.0, 1e-3);
    // The box's front face is at z = 1, so the viewer must stand before it. How far away the
    // framing puts it is left open.
    EXPECT_GT(position.z, 1.0);
    expectNear(direction, Point3D(0.0, 0.0, -1.0), 1e-3);
    EXPECT_TRUE(redAtCentre());
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(OpenedSceneView, ANodeDialogClosedWithoutAChangeLeavesTheViewWhereTheUserMovedIt)
{
    ASSERT_TRUE(doc()->openFile(write("side.wrl", kSideViewpoint)));
    Point3D start;
    Point3D direction;
    settledPose(start, direction);
    ASSERT_TRUE(doc()->editorView()->moveLeft(5.0));
    Point3D moved;
    settledPose(moved, direction);
    // Without a real move, a view that jumped back to its start would pass the final comparison
    // too.
    ASSERT_GT(std::hypot(moved.x - start.x, moved.y - start.y, moved.z - start.z), 1.0)
        << "the move took the viewer sideways";

    selectNodeOfType(L"Shape");
    whenModalOpens([](QWidget* window) {
        auto* dialog = dynamic_cast<ADialogBase*>(window);
        // The ASSERT leaves only this lambda. OK is sent straight to the dialog's button handler
        // by its id.
        ASSERT_NE(dialog, nullptr);
        dialog->onButtonClicked(ADialogBase::kIdOk);
    });
    ASSERT_TRUE(program->frame->commands().execute(editorcmd::kTreeEditDialog));
    Point3D after;
    settledPose(after, direction);
    // The viewer was moved by more than 1, so a return to the Viewpoint would miss this tolerance
    // by far.
    expectNear(after, moved, 1e-6);
    // OK without a change must not mark the document as modified either.
    EXPECT_FALSE(doc()->document()->isModified());
}

// A file the reader refuses: one message, naming the file, where in it and why.
TEST_F(OpenedSceneView, ARefusedFileGivesOneMessageWithItsPlaceAndReason)
{
    struct Case {
        const char* name;
        const char* text;
        const wchar_t* message; // after the path and ": "
    };
    const Case cases[] = {
        {"broken.x3d", "<X3D profile='Immersive' version='3.2'><Scene>\n<Group>\n</Scene></X3D>\n",
         L"Error: line 3, column 3: mismatched end tag."},
        {"broken.x3dv", "#X3D V3.2 utf8\nPROFILE Immersive\nCOMPONENT 7 \nShape {}\n",
         L"Error: line 3: Unexpected token: 7. Expected an identifier."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = write(c.name, c.text);
        // Emptied for each case, so that the comparison of the whole list below also fails on a
        // second message.
        prompts->messages.clear();
        EXPECT_FALSE(doc()->openFile(path));
        EXPECT_EQ(prompts->messages, std::vector<std::wstring>{path + L": " + c.message});
    }
    // A file that cannot be read at all still says so, once.
    prompts->messages.clear();
    // This name is never written to the scratch folder. The message has another form here: the
    // path comes last, with no place or reason.
    const std::wstring missing = fromQString(QString::fromStdString(folder.file("missing.wrl")));
    EXPECT_FALSE(doc()->openFile(missing));
    EXPECT_EQ(prompts->messages, std::vector<std::wstring>{L"Could not open file: " + missing});
}

} // namespace
