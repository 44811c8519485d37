// End to end in a real window: the routes of an animated scene deleted from
// the Routes page stop the preview, added again through the route dialogs
// they move the box, and a VRML97 save keeps them.
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/ProgramStartup.h"
#include "editor/panes/OvInfoPages.h"
#include "tests/common/NextFrame.h"
#include "tests/common/RequireEnv.h"
#include "tests/editor/SceneDialogFixtures.h"

#include "appframe/CommandRegistry.h"
#include "appframe/WListCtrl.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnCView.h"
#include "render/DrawingSurface.h"
#include "view3d/window/DockBarInfo.h"
#include "x3ddoc/G3dBase.h"

#include <QImage>
#include <QOpenGLContext>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using vrml::G3dBase;
using namespace editorcmd;

// The red pixels of a frame: how many, and their centre.
struct RedArea {
    // Pixels that passed the colour test. While it is 0, x and y mean nothing and stay 0, so
    // callers check count before they compare centres.
    int count = 0;
    // The sum of the matching columns while the image is scanned, then their mean; y does the same
    // for the rows.
    double x = 0;
    double y = 0;
};

// Finds the box by colour alone, in one pass over the image, so nothing else red may be in the
// picture.
RedArea redArea(const QImage& image)
{
    RedArea area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave room for shading: a dim (130, 20, 20) counts, white (255, 255, 255)
            // does not, as its green and blue are too high.
            if (c.red() > 120 && c.green() < 60 && c.blue() < 60) {
                ++area.count;
                area.x += x;
                area.y += y;
            }
        }
    // Guards the division when no pixel matched. Two pixels at columns 10 and 12 sum to 22 and
    // give the centre 11.
    if (area.count > 0) {
        area.x /= area.count;
        area.y /= area.count;
    }
    return area;
}

// The second frame drawn from now: the first one after entering preview may
// still show the box where the edit world's view had it.
QImage secondFrame(WnCView& view)
{
    // This frame is drawn and dropped; only the next one is measured.
    testsupport::nextFrame(view);
    return testsupport::nextFrame(view);
}

// Two frames a second apart in preview mode.
std::pair<RedArea, RedArea> previewSecond(CMainFrame& frame, WnCView& view)
{
    // EXPECT, not ASSERT, as a fatal gtest check cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(frame.commands().execute(kEnterPreview));
    const RedArea first = redArea(secondFrame(view));
    // qWait keeps the event loop running, so the preview goes on while the test waits; a plain
    // sleep would stop it.
    QTest::qWait(1000);
    const RedArea later = redArea(secondFrame(view));
    EXPECT_TRUE(frame.commands().execute(kExitPreview));
    return {first, later};
}

// Runs the preview twice on the same scene, first without routes and then with the two added
// again, so the box's movement can only be put down to the routes.
TEST(SceneRoutesEndToEnd, RoutesDeletedAndAddedAgainDriveThePreviewAndAreSaved)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform";
    const auto path = corpusPath("external/moving_box.wrl");
    if (!std::filesystem::exists(path))
        ORVEL_ENV_MISSING() << "no corpus file " << path;
    ScratchFolder folder;
    ASSERT_TRUE(folder.ok());
    // Must come before startProgram: the path has no effect on QSettings objects that already
    // exist. It keeps the test out of the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.path()));
    std::unique_ptr<OrvelProgram> program = startProgram();
    ASSERT_TRUE(program->frame);
    CMainFrame& frame = *program->frame;
    frame.resize(420, 300);
    // The order matters: the window is exposed before the context is asked for, and the null check
    // stands before isValid().
    if (!QTest::qWaitForWindowExposed(&frame) || !program->view->context() ||
        !program->view->context()->isValid()) {
        // The program is already running here, unlike at the earlier environment checks, so it is
        // closed before the missing context is reported.
        exitProgram(*program);
        ORVEL_ENV_MISSING() << "no OpenGL context on this display";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.isFirstActivationPending(); }, 2000));
    {
        // Lives only in this block, so it is gone before the prompter for the closing question is
        // installed below.
        RecordingPrompter prompter;
        auto* doc = static_cast<OvDoc*>(program->document->appDoc());
        // Opened as the File menu opens it, the file name given to its question.
        prompter.addFileNameReply(qwk::toWide(path.string()));
        ASSERT_TRUE(frame.commands().execute(kOpenScene));
        // The later steps rely on exactly two routes: two deletions, two additions and two in the
        // saved file.
        ASSERT_EQ(G3dBase::routeCount(doc->document()->getScene()), 2);
        EXPECT_GT(redArea(testsupport::nextFrame(*program->view)).count, 50) << "the red box is shown";

        DockBarInfo* pane = frame.infoPane();
        ASSERT_NE(pane, nullptr);
        pane->tabBar()->setCurrentIndex(OvInfoPages::kRoutesPage);
        ASSERT_EQ(pane->list()->topLevelItemCount(), 2);
        for (int i = 0; i < 2; ++i) {
            // Row 0 is asked for anew each time, because after the first deletion the second route
            // has moved up into it.
            const QRect cell = pane->list()->visualRect(pane->list()->model()->index(0, 0));
            // visualRect gives viewport coordinates, so the click goes to the viewport and not to
            // the list itself. It selects the row the command deletes.
            QTest::mouseClick(pane->list()->viewport(), Qt::LeftButton, {}, cell.center());
            ASSERT_TRUE(frame.commands().execute(kInfoDeleteRoute));
        }
        EXPECT_EQ(pane->list()->topLevelItemCount(), 0);
        const auto [still, stillLater] = previewSecond(frame, *program->view);
        // Without this check a picture with no box would pass, as both centres would then be (0,
        // 0).
        EXPECT_GT(still.count, 50);
        EXPECT_NEAR(still.x, stillLater.x, 0.5);
        EXPECT_NEAR(still.y, stillLater.y, 0.5);

        // Set up before kRoutes is executed, because the modal dialog holds execute() until this
        // handler has closed it.
        whenModalOpens([](QWidget* list) {
            // Each row is one route: source node, its output, target node, its input. The trailing
            // blanks are part of the texts to choose.
            const std::wstring routes[2][4] = {{L"TS [TimeSensor] ", L"fraction_changed [SFFloat] ",
                                                L"PI [PositionInterpolator] ", L"set_fraction [SFFloat] "},
                                               {L"PI [PositionInterpolator] ", L"value_changed [SFVec3f] ",
                                                L"TG [Transform] ", L"translation [SFVec3f] "}};
            for (const auto& route : routes) {
                // Nested in the same way: the handler for the route editor has to wait before the
                // click on 6371 opens it. The route is captured by value.
                whenModalOpens([route](QWidget* editor) {
                    // The four choices have the ids 6351, 6353, 6355 and 6357, filled from source
                    // to target.
                    for (int i = 0; i < 4; ++i)
                        choose(editor, 6351 + 2 * i, route[i]);
                    click(editor, 1);
                });
                click(list, 6371);
            }
            click(list, 2);
        });
        ASSERT_TRUE(frame.commands().execute(kRoutes));
        EXPECT_TRUE(prompter.messages.empty());
        EXPECT_EQ(pane->list()->topLevelItemCount(), 2);
        const auto [moving, moved] = previewSecond(frame, *program->view);
        EXPECT_GT(moving.count, 50);
        // The distance is the sum of both directions, so 1.5 pixels across and 1 down make 2.5 and
        // pass.
        EXPECT_GT(std::abs(moving.x - moved.x) + std::abs(moving.y - moved.y), 2.0) << "the box moved";

        const std::string saved = folder.file("saved.wrl");
        ASSERT_TRUE(doc->document()->saveDocument(qwk::toWide(saved), 20, nullptr));
        std::stringstream text;
        text << std::ifstream(saved).rdbuf();
        EXPECT_NE(text.str().find("ROUTE TS.fraction_changed TO PI.set_fraction"), std::string::npos)
            << text.str();
        // Only the target node is checked here; the spelling of its field in the file is left
        // open.
        EXPECT_NE(text.str().find("ROUTE PI.value_changed TO TG"), std::string::npos) << text.str();
        // Reading the file back shows that the saved routes can be loaded, not just that their
        // text is there.
        OpenedScene back(saved);
        ASSERT_TRUE(back.doc);
        EXPECT_EQ(G3dBase::routeCount(back.scene()), 2);
    }
    // The scene was changed after its last save through the window: the
    // question whether to save it is answered No.
    qwk::ScriptedPrompter answers;
    answers.addButtonReply(qwk::Prompter::Button::No);
    // The old prompter is kept and put back after the exit, since answers is a local object and
    // must not stay installed once it is gone.
    qwk::Prompter* previous = qwk::setPrompter(&answers);
    exitProgram(*program);
    qwk::setPrompter(previous);
}

} // namespace
