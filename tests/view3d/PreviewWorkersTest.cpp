// The preview handlers: the sensor worker in front of the navigation worker,
// hovering cursors, keys for key sensors, and drags that a right press or
// Escape ends.
#include "SensorFixture.h"

#include "base/KeyCodes.h"
#include "view3d/NavModeHandlers.h"
#include "view3d/View3D.h"

#include <algorithm>

namespace vrml::test {
namespace {

// T1 senses the geometry of its own group only, the box at the origin. The box at x = 3 lies
// outside that group and gives the tests a shape without a sensor.
constexpr const char* kTouchScene =
    "Group { children [ DEF T1 TouchSensor { } Shape { geometry Box { } } ] }\n"
    "Transform { translation 3 0 0 children Shape { geometry Box { } } }\n";
constexpr const char* kKeyScene = "DEF K KeySensor { }\n"
                                  "Transform { translation 3 0 0 children Shape { geometry Box { } } }\n";

class PreviewWorkers : public SensorTest {
  protected:
    // Shows the scene before it looks for K, since the focus belongs to the event manager of the
    // world just shown. A scene without a K gets no focus, and its keys are left to navigation.
    template <class Handler> Handler* start(const char* scene)
    {
        showRunning(scene);
        if (PNode* keys = named(L"K"))
            locale->currentWorld()->eventMan()->setKeySensorFocus(keys);
        return use<Handler>();
    }
};

TEST_F(PreviewWorkers, APressOnASensorIsTheScenesAndBesideItTheNavigations)
{
    auto* handler = start<PrevExamineModeHandler>(kTouchScene);
    recorder.watch("T1", named(L"T1"), {L"isActive"});
    // The sensor worker comes first in the list, the navigation worker second.
    ModeWorker* examine = handler->workers()[1];
    log.clear();
    EXPECT_TRUE(handler->onLButtonDown(none, 250, 250));
    EXPECT_EQ(log, (Log{"setCursor Select", "captureMouse"}));
    EXPECT_FALSE(examine->isActive()) << "the examine worker saw nothing";
    EXPECT_TRUE(view->hasPressedSensors());
    // The sensor's event reaches the recorder only through deliver, so the log is checked after
    // it.
    deliver();
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"T1.isActive true"}));
    log.clear();
    handler->onLButtonUp(none, 250, 250);
    EXPECT_EQ(log, (Log{"releaseMouse", "setCursor Select"}));

    // Beside the sensor: the examine drag starts and the pressed list stays empty.
    log.clear();
    // 220 pixels from the first press in y alone, which misses both boxes.
    EXPECT_TRUE(handler->onLButtonDown(none, 250, 470));
    EXPECT_EQ(log, (Log{"setCursor Rotate", "captureMouse"}));
    EXPECT_TRUE(examine->isActive());
    EXPECT_FALSE(view->hasPressedSensors());
}

TEST_F(PreviewWorkers, HoveringShowsSelectOverASensorAndInheritOffIt)
{
    auto* handler = start<PrevFlyModeHandler>(kTouchScene);
    log.clear();
    EXPECT_FALSE(handler->onMouseMove(none, 250, 250, false));
    EXPECT_FALSE(handler->onMouseMove(none, 250, 470, false));
    EXPECT_FALSE(handler->onMouseMove(none, 450, 250, false)) << "a box without a sensor";
    // The third move logs Inherit again: the cursor is set on each move, not only when it changes.
    EXPECT_EQ(log, (Log{"setCursor Select", "setCursor Inherit", "setCursor Inherit"}));
}

TEST_F(PreviewWorkers, AStoppedWorldKeepsThePointerFromTheSensors)
{
    auto* handler = start<PrevExamineModeHandler>(kTouchScene);
    recorder.watch("T1", named(L"T1"), {L"isOver", L"isActive"});
    // Stopped only after the handler is in use, so the handler has to notice the state at the time
    // of each event.
    locale->currentWorld()->running = false;
    log.clear();
    handler->onMouseMove(none, 250, 250, false);
    EXPECT_TRUE(handler->onLButtonDown(none, 250, 250)) << "the examine drag takes it";
    EXPECT_TRUE(handler->workers()[1]->isActive());
    deliver();
    EXPECT_TRUE(recorder.log.empty());
    // The log was cleared before the hover, so the hover over T1 set no cursor at all; both
    // entries come from the press.
    EXPECT_EQ(log, (Log{"setCursor Rotate", "captureMouse"}));
}

TEST_F(PreviewWorkers, KeysGoToAKeySensorAndOtherwiseNavigate)
{
    auto* handler = start<PrevFlyModeHandler>(kKeyScene);
    ASSERT_TRUE(view->hasKeySensors());
    recorder.watch("K", named(L"K"), {L"keyPress"});
    resetPose();
    const Pose start = pose();
    EXPECT_TRUE(handler->onKeyDown('A', 0));
    EXPECT_TRUE(handler->onKeyUp('A', 0));
    EXPECT_TRUE(handler->onChar('a', 0)) << "swallowed";
    // An arrow key is reported as handled whether the scene or the navigation takes it, so only
    // the unchanged pose tells the two apart.
    EXPECT_TRUE(handler->onKeyDown(qwk::key::kUp, 0));
    deliver();
    ASSERT_FALSE(recorder.log.empty());
    // Only the first entry is compared, because the later keys may add entries of their own.
    EXPECT_EQ(recorder.log.front(), "K.keyPress A");
    EXPECT_TRUE(samePose(start, pose())) << "the arrow went to the scene";
}

TEST_F(PreviewWorkers, WithoutAKeySensorTheArrowsNavigate)
{
    auto* handler = start<PrevFlyModeHandler>(kTouchScene);
    resetPose();
    const Pose start = pose();
    EXPECT_TRUE(handler->onKeyDown(qwk::key::kUp, 0));
    // The key press itself moves the viewer; no step() is needed in between.
    EXPECT_TRUE(moved(start));
    EXPECT_FALSE(handler->onChar('a', 0));
}

// A navigation drag beside the sensors, the pointer held away from the press
// point, then a right press or Escape: the drag ends, nothing moves after it,
// and no menu opens.
TEST_F(PreviewWorkers, ARightPressOrEscapeEndsTheNavigationDrag)
{
    struct Row {
        const wchar_t* mode;
        const char* scene;
        bool escape;
    };
    // The Escape rows use the key sensor scene, so Escape must end the drag even while a key
    // sensor holds the focus.
    const Row rows[] = {
        {L"PrevFly", kTouchScene, false},
        {L"PrevExamine", kTouchScene, false},
        {L"PrevFly", kKeyScene, true},
        {L"PrevExamine", kKeyScene, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(appframe::test::narrow(row.mode) + (row.escape ? " Escape" : " right press"));
        // Drops the previous row's handlers and leaves its preview mode before the next world is
        // shown.
        handlers.clear();
        locale->applyPreviewMode(false);
        showRunning(row.scene);
        if (PNode* keys = named(L"K"))
            locale->currentWorld()->eventMan()->setKeySensorFocus(keys);
        MwModeHandler* handler = nullptr;
        // The callback is handed each handler in turn and must dispose of it: the one named in the
        // row goes to use, the others are released. Without a match handler stays null, which the
        // ASSERT below catches.
        makeNavigationModeHandlers([&](const std::wstring& name, AppModeHandler* h) {
            if (name == row.mode)
                handler = use(static_cast<MwModeHandler*>(h));
            else
                h->release();
        });
        ASSERT_NE(handler, nullptr);
        resetPose();
        // The press is made inside the assertion and is needed for the drag. It fails only if the
        // press was taken and a sensor is among the pressed ones.
        ASSERT_FALSE(handler->onLButtonDown(none, 250, 470) && view->hasPressedSensors());
        // Holds the pointer 150 pixels right of the press point and 170 away in y, so a drag still
        // alive would have an offset to act on in the steps below.
        handler->onMouseMove(none, 400, 300, true);
        EXPECT_TRUE(handler->workers()[1]->isActive());
        log.clear();
        if (row.escape)
            EXPECT_TRUE(handler->onChar(27, 0));
        else
            EXPECT_TRUE(handler->onRButtonDown(none, 400, 300));
        for (ModeWorker* worker : handler->workers())
            EXPECT_FALSE(worker->isActive());
        EXPECT_EQ(std::count(log.begin(), log.end(),
                             "onContextMenu " + appframe::test::narrow(row.mode) + " 400,300"),
                  0);
        // Taken after the drag has ended, since the drag itself may have moved the viewer; only
        // movement from here on counts.
        const Pose after = pose();
        handler->step();
        handler->step();
        EXPECT_TRUE(samePose(after, pose())) << "neither turns nor moves";
    }
}

} // namespace
} // namespace vrml::test
