// The navigation workers inside their handlers: drag steps from the pointer's
// offset, keys, the wheel, held keys, and how a drag ends.
#include "ModeFixture.h"

#include "base/KeyCodes.h"
#include "runtime/PLayer.h"
#include "view3d/G3dUserNav.h"
#include "view3d/Move2DModeWorker.h"
#include "view3d/MwExamineRotator.h"
#include "view3d/NavModeHandlers.h"
#include "view3d/View3D.h"

#include <cmath>
#include <functional>

namespace vrml::test {
namespace {

// Centre of the 500-pixel window and the press point of most drags, so a row's dx and dy are
// offsets from the press.
constexpr int kMid = 250;

// The dead zone and the step factors as the workers compute them, in single precision.
float pastDeadZone(int pixels)
{
    // 500 is the window side. An offset of 24 pixels gives 0.048 and counts as no movement, 50
    // gives 0.1 and leaves 0.05, and -60 gives -0.12 and leaves -0.07.
    const float f = static_cast<float>(pixels) / 500.0f;
    if (std::fabs(f) < 0.05f)
        return 0.0f;
    // Takes the dead zone off instead of just testing for it, so the result grows from zero at its
    // edge rather than jumping to 0.05.
    return f > 0 ? f - 0.05f : f + 0.05f;
}

double headingOf(const qwk::Point3D& direction)
{
    // Zero when looking down the negative z axis and positive towards positive x, which is to the
    // right from the start pose. Direction (1, 0, 0) gives half of pi.
    return std::atan2(direction.x, -direction.z);
}

class ModeWorkers : public ModeTest {
  protected:
    void SetUp() override
    {
        ModeTest::SetUp();
        show("Shape { geometry Box { } }\n"
             "DEF R Transform { translation 3 0 0 children Shape { geometry Box { } } }\n");
    }
    // Builds all twelve handlers, keeps the one asked for and releases the rest in the callback.
    // The name must be one of the twelve: with another, found stays null and use() would call
    // through it.
    MwModeHandler* make(const std::wstring& name)
    {
        MwModeHandler* found = nullptr;
        makeNavigationModeHandlers([&](const std::wstring& n, AppModeHandler* h) {
            if (n == name)
                found = static_cast<MwModeHandler*>(h);
            else
                h->release();
        });
        return use(found);
    }
    // A drag from the window centre to the offset, then one timer step.
    bool dragStep(MwModeHandler* handler, int dx, int dy)
    {
        // The press fixes the origin, the move records the offset, and the step does the moving.
        // The order matters, as a step without a drag does nothing.
        handler->onLButtonDown(none, kMid, kMid);
        handler->onMouseMove(none, kMid + dx, kMid + dy, true);
        return handler->step();
    }
    G3dUserNav& nav() { return *locale->activeLayer()->g3dUserNav(); }
};

TEST_F(ModeWorkers, DragStepsFollowThePointersOffset)
{
    struct Row {
        const wchar_t* mode;
        int dx, dy;
        // Fly sets no cursor on a press; the others show theirs before they capture the mouse.
        Log onPress;
        // What one step does, as the view operation; none for no move.
        std::function<void(View3D&, double step)> direct;
    };
    // At 50 pixels this is 0.05 times 0.5, so 0.025 goes to turnHorizontal(). The product is taken
    // in float before widening, to match the workers' rounding.
    const auto turn = [](View3D& v, double) {
        v.turnHorizontal(static_cast<double>(pastDeadZone(50) * 0.5f));
    };
    // Screen y grows downwards, so a pointer 50 pixels above the press gives -0.05, and the factor
    // -1 turns that into 0.05 of a step forward.
    const auto forward = [](View3D& v, double step) {
        v.moveForward(step * static_cast<double>(pastDeadZone(-50) * -1.0f));
    };
    const std::vector<Row> rows = {
        {L"Fly", 24, -24, {"captureMouse"}, nullptr},
        {L"Fly", 50, 0, {"captureMouse"}, turn},
        {L"Fly", 0, -50, {"captureMouse"}, forward},
        {L"Walk", 50, 0, {"captureMouse"}, turn},
        {L"TurnObserver", -24, 24, {"setCursor VertTurn", "captureMouse"}, nullptr},
        {L"TurnObserver", 50, 0, {"setCursor VertTurn", "captureMouse"}, turn},
        {L"TurnObserver", 0, -50, {"setCursor VertTurn", "captureMouse"}, forward},
        {L"MoveSideways", 24, 0, {"setCursor Translate", "captureMouse"}, nullptr},
        {L"MoveSideways",
         50,
         0,
         {"setCursor Translate", "captureMouse"},
         [](View3D& v, double) { v.moveSideways(static_cast<double>(pastDeadZone(50) * 0.5f)); }},
        {L"MoveSideways",
         0,
         -50,
         {"setCursor Translate", "captureMouse"},
         [](View3D& v, double) { v.moveVertical(static_cast<double>(pastDeadZone(-50) * -1.0f)); }},
        {L"Examine", 0, 24, {"setCursor Rotate", "captureMouse"}, nullptr},
        {L"Examine",
         50,
         -60,
         {"setCursor Rotate", "captureMouse"},
         [](View3D& v, double) {
             v.examineRotate(static_cast<double>(pastDeadZone(50)),
                             static_cast<double>(pastDeadZone(-60) * -1.0f));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(appframe::test::narrow(row.mode) + " " + std::to_string(row.dx) + "," +
                     std::to_string(row.dy));
        handlers.clear();
        MwModeHandler* handler = make(row.mode);
        resetPose();
        const Pose start = pose();
        // Read before the drag, while the viewer is at the start pose, so the drag cannot
        // influence the value the direct calls use.
        const double step = view->getForwardStepSize();
        log.clear();
        handler->onLButtonDown(none, kMid, kMid);
        EXPECT_EQ(log, row.onPress);
        handler->onMouseMove(none, kMid + row.dx, kMid + row.dy, true);
        // A single move event feeds both steps: the offset is kept, so a pointer held still goes
        // on moving the viewer at every step. Inside the dead zone a step answers false.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(handler->step(), row.direct != nullptr);
        const Pose dragged = pose();
        // The two steps are replayed as plain view operations from the same start, and the final
        // poses are compared.
        resetPose();
        if (row.direct) {
            row.direct(*view, step);
            row.direct(*view, step);
            EXPECT_TRUE(samePose(dragged, pose())) << dragged << " instead of " << pose();
            EXPECT_TRUE(moved(start));
        } else {
            EXPECT_TRUE(samePose(dragged, start)) << dragged;
        }
        // The release ends the drag.
        log.clear();
        handler->onLButtonUp(none, kMid + row.dx, kMid + row.dy);
        EXPECT_EQ(log, (Log{"releaseMouse", "setCursor Inherit"}));
        // The pointer offset from before the release must not linger: with no drag, a step finds
        // nothing to do.
        EXPECT_FALSE(handler->step());
    }
}

TEST_F(ModeWorkers, FlyTurnsAndMovesByTheStatedAmounts)
{
    MwModeHandler* fly = make(L"Fly");
    resetPose();
    dragStep(fly, 50, 0);
    // The step passes 0.05 times 0.5, or 0.025, to turnHorizontal(), and the expected heading is a
    // tenth of that.
    EXPECT_NEAR(headingOf(view->getViewDirection()), 0.0025, 1e-6) << "0.0025 rad to the right";
    fly->onLButtonUp(none, 0, 0);

    resetPose();
    const double step = view->getForwardStepSize();
    // With a step size of zero the check below would pass without any movement.
    ASSERT_GT(step, 0.0);
    dragStep(fly, 0, -50);
    EXPECT_NEAR(view->getUserNavPosition().z, 10.0 - 0.05 * step, 1e-6);
}

TEST_F(ModeWorkers, WalkStepsWithTerrainFollowingOn)
{
    // make() activates the handler, and that alone writes both switches; no drag or step is needed
    // to see them.
    make(L"Walk");
    EXPECT_TRUE(nav().terrainFollowing);
    EXPECT_TRUE(nav().collision);
}

TEST_F(ModeWorkers, LookAtCentresOnTheHitShapeAndKeepsTheCentreOnAMiss)
{
    MwModeHandler* lookAt = make(L"LookAt");
    // A centre that no shape here has, so finding (3, 0, 0) afterwards proves that the press wrote
    // it.
    nav().setCenterOfRotation(qwk::Point3D(7, 7, 7));
    // About 200 pixels right of the centre lies the box under R.
    lookAt->onLButtonDown(none, 450, kMid);
    // The new centre is that of the shape hit, not the point under the pointer: the box reaches
    // from 2 to 4 in x and its front face lies at z 1.
    EXPECT_LT(nav().getCenterOfRotation().distance(qwk::Point3D(3, 0, 0)), 1e-9);
    lookAt->onLButtonUp(none, 450, kMid);
    lookAt->onLButtonDown(none, 5, 5);
    EXPECT_LT(nav().getCenterOfRotation().distance(qwk::Point3D(3, 0, 0)), 1e-9);
    EXPECT_TRUE(lookAt->workers()[0]->isActive()) << "the drag runs on a miss too";
}

using WallDrag = ModeTest;

TEST_F(WallDrag, ABlockedDragStepShowsStopAndTheNextStepInherit)
{
    show("Transform { translation 0 0 9.8 children Shape { geometry IndexedFaceSet { solid FALSE\n"
         "  coord Coordinate { point [ -3 -3 0, 3 -3 0, 3 3 0, -3 3 0 ] }\n"
         "  coordIndex [ 0 1 2 3 -1 ] } } }\n");
    view->getViewElem()->setActiveView(true);
    auto* fly = use<FlyModeHandler>();
    resetPose();
    log.clear();
    fly->onLButtonDown(none, kMid, kMid);
    // 200 pixels up is -0.4, so each step asks for 0.35 of a forward step. More than one may be
    // needed to reach the wall 0.2 ahead, hence the loop below, with a limit that ends it if the
    // cursor never changes.
    fly->onMouseMove(none, kMid, kMid - 200, true);
    fly->step();
    for (int i = 0; i < 20 && !fly->isCursor(L"Stop"); ++i)
        fly->step();
    EXPECT_TRUE(fly->isCursor(L"Stop"));
    EXPECT_EQ(log.back(), "setCursor Stop");
    // Pointer now right of the press point as well: the turn shows "Inherit" first.
    fly->onMouseMove(none, kMid + 100, kMid - 200, true);
    log.clear();
    fly->step();
    ASSERT_FALSE(log.empty());
    // Only the first entry is compared, as the pointer is still 200 pixels up and the same step
    // can hit the wall again and log more.
    EXPECT_EQ(log.front(), "setCursor Inherit");
}

TEST_F(ModeWorkers, AHeldArrowStepsAtEveryTimerStepUntilTheKeyUp)
{
    MwModeHandler* fly = make(L"Fly");
    resetPose();
    const double step = view->getForwardStepSize();
    // The key press itself moves one step, and each of the two timer steps repeats it, which makes
    // three in all.
    EXPECT_TRUE(fly->onKeyDown(qwk::key::kUp, 0));
    EXPECT_NEAR(view->getUserNavPosition().z, 10.0 - step, 1e-9);
    EXPECT_TRUE(fly->step());
    EXPECT_TRUE(fly->step());
    EXPECT_NEAR(view->getUserNavPosition().z, 10.0 - 3 * step, 1e-9);
    // The key-up comes with the handler's beginInput.
    fly->beginInput();
    EXPECT_FALSE(fly->onKeyUp(qwk::key::kUp, 0));
    EXPECT_FALSE(fly->step());
    EXPECT_NEAR(view->getUserNavPosition().z, 10.0 - 3 * step, 1e-9);
}

TEST_F(ModeWorkers, ArrowKeysPerMode)
{
    struct Row {
        const wchar_t* mode;
        unsigned key;
        bool taken;
        std::function<void(View3D&)> direct;
    };
    const double fwd = 1.0;
    const std::vector<Row> rows = {
        {L"Fly", qwk::key::kLeft, true, [](View3D& v) { v.turnHorizontal(-0.5); }},
        {L"Fly", qwk::key::kRight, true, [](View3D& v) { v.turnHorizontal(0.5); }},
        {L"Fly", qwk::key::kDown, true, [&](View3D& v) { v.moveForward(-fwd * v.getForwardStepSize()); }},
        {L"TurnObserver", qwk::key::kUp, true, [&](View3D& v) { v.moveForward(v.getForwardStepSize()); }},
        {L"TurnObserver", qwk::key::kPageDown, false, nullptr},
        {L"TurnObserver", qwk::key::kHome, false, nullptr},
        {L"Examine", qwk::key::kLeft, true, [](View3D& v) { v.examineRotate(-0.1f, 0.0); }},
        {L"Examine", qwk::key::kRight, true, [](View3D& v) { v.examineRotate(0.1f, 0.0); }},
        {L"Examine", qwk::key::kUp, true, [](View3D& v) { v.examineRotate(0.0, 0.1f); }},
        {L"Examine", qwk::key::kDown, true, [](View3D& v) { v.examineRotate(0.0, -0.1f); }},
        {L"MoveSideways", qwk::key::kLeft, true, [](View3D& v) { v.moveSideways(-v.getSideStepSize()); }},
        {L"MoveSideways", qwk::key::kRight, true, [](View3D& v) { v.moveSideways(v.getSideStepSize()); }},
        {L"MoveSideways", qwk::key::kUp, true, [](View3D& v) { v.moveVertical(v.getSideStepSize()); }},
        {L"MoveSideways", qwk::key::kDown, true, [](View3D& v) { v.moveVertical(-v.getSideStepSize()); }},
        {L"MoveSideways", qwk::key::kHome, false, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(appframe::test::narrow(row.mode) + " key " + std::to_string(row.key));
        handlers.clear();
        MwModeHandler* handler = make(row.mode);
        resetPose();
        const Pose start = pose();
        EXPECT_EQ(handler->onKeyDown(row.key, 0), row.taken);
        const Pose keyed = pose();
        resetPose();
        if (row.direct) {
            row.direct(*view);
            EXPECT_TRUE(samePose(keyed, pose())) << keyed << " instead of " << pose();
        }
        // Covers the refused keys as well, where no operation is replayed and the viewer must
        // still be at the start pose.
        EXPECT_TRUE(samePose(keyed, row.direct ? pose() : start));
    }
    // A side step of zero would make the MoveSideways rows compare two unmoved poses, so the size
    // is checked too.
    ASSERT_GT(view->getSideStepSize(), 0.0);
}

TEST_F(ModeWorkers, ViewpointKeysStepThroughTheViewpoints)
{
    handlers.clear();
    show("DEF V0 Viewpoint { position 0 0 10 }\nDEF V1 Viewpoint { position 0 0 20 }\n"
         "DEF V2 Viewpoint { position 0 0 30 }\nShape { geometry Box { } }\n");
    for (const wchar_t* mode : {L"Fly", L"Examine"}) {
        SCOPED_TRACE(appframe::test::narrow(mode));
        handlers.clear();
        MwModeHandler* handler = make(mode);
        struct Step {
            unsigned key;
            int index;
        } steps[] = {
            {qwk::key::kEnd, 2}, {qwk::key::kPageUp, 1}, {qwk::key::kHome, 0}, {qwk::key::kPageDown, 1}};
        // End comes first, so the sequence does not depend on the viewpoint shown before it; the
        // first mode leaves index 1 for the second. From 2, Page Up goes to 1, Home to 0 and Page
        // Down to 1.
        for (const Step& s : steps) {
            EXPECT_TRUE(handler->onKeyDown(s.key, 0));
            EXPECT_EQ(view->getCurrentViewpointIndex(), s.index) << "key " << s.key;
            EXPECT_FALSE(handler->step()) << "viewpoint keys are not held";
        }
    }
}

TEST_F(ModeWorkers, HomeAndEndWithoutViewpointsAnswerTrueAndDoNothing)
{
    MwModeHandler* fly = make(L"Fly");
    resetPose();
    const Pose start = pose();
    EXPECT_TRUE(fly->onKeyDown(qwk::key::kHome, 0));
    EXPECT_TRUE(fly->onKeyDown(qwk::key::kEnd, 0));
    EXPECT_TRUE(samePose(start, pose()));
    EXPECT_EQ(view->getCurrentViewpointIndex(), -1);
}

TEST_F(ModeWorkers, AnUnhandledKeyStaysHeldAndBlocksTheDragSteps)
{
    MwModeHandler* fly = make(L"Fly");
    resetPose();
    const Pose start = pose();
    fly->onLButtonDown(none, kMid, kMid);
    fly->onMouseMove(none, kMid + 100, kMid, true);
    EXPECT_FALSE(fly->onKeyDown('Q', 0));
    EXPECT_EQ(fly->workers()[0]->heldKey(), static_cast<unsigned>('Q'));
    // The drag is 100 pixels to the right and would turn the viewer. While a key is held the timer
    // step deals with that key instead, and 'Q' stands for no movement, so the answer is false.
    EXPECT_FALSE(fly->step());
    EXPECT_TRUE(samePose(start, pose()));
    // The next mouse event clears it, and a new drag steps again.
    fly->beginInput();
    fly->onLButtonDown(none, kMid, kMid);
    fly->beginInput();
    fly->onMouseMove(none, kMid + 100, kMid, true);
    EXPECT_TRUE(fly->step());
    EXPECT_TRUE(moved(start));
}

TEST_F(ModeWorkers, ExamineCharactersAndTheKeysOffRotator)
{
    MwModeHandler* examine = make(L"Examine");
    resetPose();
    const double step = view->getForwardStepSize();
    EXPECT_TRUE(examine->onChar('a', 0));
    EXPECT_NEAR(view->getUserNavPosition().z, 10.0 - step, 1e-9);
    EXPECT_TRUE(examine->onChar('z', 0));
    EXPECT_NEAR(view->getUserNavPosition().z, 10.0, 1e-9);
    EXPECT_FALSE(examine->onChar('q', 0));

    auto* quiet = use(new MwModeHandler(L"Quiet", true, true, true, false, false));
    quiet->addWorker(new MwExamineRotator(false, false));
    // use() attached the handler before it had this worker, so the attach is repeated to give the
    // worker its view.
    quiet->attach();
    resetPose();
    const Pose start = pose();
    EXPECT_FALSE(quiet->onChar('a', 0));
    EXPECT_FALSE(quiet->onChar('z', 0));
    // Asks the worker directly, because the handler's onMouseWheel() answers true even when its
    // workers refuse.
    EXPECT_FALSE(quiet->workers()[0]->onMouseWheel(none, 120, 0, 0));
    EXPECT_TRUE(samePose(start, pose()));
}

TEST_F(ModeWorkers, TheWheelMovesForwardDeltaOver120Steps)
{
    for (const wchar_t* mode : {L"Fly", L"Examine", L"TurnObserver", L"MoveSideways"}) {
        SCOPED_TRACE(appframe::test::narrow(mode));
        handlers.clear();
        MwModeHandler* handler = make(mode);
        resetPose();
        const double step = view->getForwardStepSize();
        // 240 over 120 is two steps, each of the full forward step size.
        EXPECT_TRUE(handler->onMouseWheel(none, 240, 0, 0));
        EXPECT_NEAR(view->getUserNavPosition().z, 10.0 - 2 * step, 1e-6);
    }
    // A sideways drag ends first, as a cancel ends it.
    MwModeHandler* sideways = make(L"MoveSideways");
    sideways->onLButtonDown(none, kMid, kMid);
    log.clear();
    sideways->onMouseWheel(none, -120, 0, 0);
    EXPECT_EQ(log, (Log{"releaseMouse", "setCursor Inherit"}));
    EXPECT_FALSE(sideways->workers()[0]->isActive());
}

// A key that ends a drag releases the capture and the drag's cursor with it.
TEST_F(ModeWorkers, AKeyEndingADragReleasesTheCapture)
{
    MwModeHandler* examine = make(L"Examine");
    examine->onLButtonDown(none, kMid, kMid);
    examine->onMouseMove(none, kMid + 100, kMid, true);
    log.clear();
    EXPECT_TRUE(examine->onKeyDown(qwk::key::kLeft, 0));
    EXPECT_EQ(log, (Log{"releaseMouse", "setCursor Inherit"}));
    EXPECT_FALSE(examine->workers()[0]->isActive());
    // The left release afterwards finds no drag and releases nothing more.
    log.clear();
    examine->beginInput();
    examine->onLButtonUp(none, kMid, kMid);
    EXPECT_TRUE(log.empty());
}

TEST_F(ModeWorkers, Move2DDragsTheSceneWithThePointer)
{
    auto* pan = use(new MwModeHandler(L"Pan", true, true, false, false, false));
    pan->addWorker(new Move2DModeWorker);
    pan->attach();
    resetPose();
    // Both points are computed before the drag, because panning moves the viewer and would change
    // what the screen positions map to. The same depth for both makes their difference a shift
    // across the view.
    const qwk::Point3D from = view->screenToWorldAtDepthValue(kMid, kMid, -100.0);
    const qwk::Point3D to = view->screenToWorldAtDepthValue(kMid + 40, kMid - 30, -100.0);
    log.clear();
    EXPECT_TRUE(pan->onLButtonDown(none, kMid, kMid));
    EXPECT_EQ(log, (Log{"setCursor Translate", "captureMouse"}));
    // No step() follows: this worker moves the viewer in the move event itself.
    EXPECT_TRUE(pan->onMouseMove(none, kMid + 40, kMid - 30, true));
    const Pose panned = pose();
    resetPose();
    view->moveSideways(to.x - from.x);
    view->moveVertical(to.y - from.y);
    EXPECT_TRUE(samePose(panned, pose())) << panned << " instead of " << pose();
    // If the points shared an x, the comparison above would say nothing about the sideways part.
    EXPECT_NE(to.x, from.x);
    log.clear();
    pan->onLButtonUp(none, kMid + 40, kMid - 30);
    EXPECT_EQ(log, (Log{"releaseMouse", "releaseMouse", "setCursor Inherit"}));
    EXPECT_FALSE(pan->onMouseMove(none, 0, 0, false));
}

TEST_F(ModeWorkers, Move2DShowsStopWhenTheMoveIsBlocked)
{
    handlers.clear();
    // The viewer moves left as the pointer moves right; a wall stands just to its left.
    show("Transform { translation -0.1 0 10 children Shape { geometry IndexedFaceSet { solid FALSE\n"
         "  coord Coordinate { point [ 0 -3 -5, 0 -3 5, 0 3 5, 0 3 -5 ] }\n"
         "  coordIndex [ 0 1 2 3 -1 ] } } }\n");
    view->getViewElem()->setActiveView(true);
    nav().collision = true;
    auto* pan = use(new MwModeHandler(L"Pan", true, true, false, true, false));
    pan->addWorker(new Move2DModeWorker);
    pan->attach();
    resetPose();
    pan->onLButtonDown(none, kMid, kMid);
    log.clear();
    // The whole offset is asked for in one event, and the wall is 0.1 to the left of the viewer,
    // so this single move is already blocked.
    pan->onMouseMove(none, kMid + 200, kMid, true);
    EXPECT_EQ(log, (Log{"setCursor Stop"}));
}

} // namespace
} // namespace vrml::test
