// The view's frame tick and immediate redraws: when the world is stepped,
// when a frame is drawn, what a tick answers, and the window's resize.
#include "ViewTickFixture.h"

#include "render/GroupingNodes.h"
#include "render/RNodeDump.h"
#include "render/RenderNode.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <algorithm>

namespace vrml::test {
namespace {

// Adds to the tick fixture what these tests observe besides pixels and frame counts: how far a
// TimeSensor has run, and whether a released render node still waits for deletion. fraction()
// needs a scene with a sensor named Clock.
class ViewTick : public ViewTickTest {
  protected:
    double fraction() { return field(L"Clock", L"fraction_changed")->value().getDouble(); }
    // A render node released into the dump, as a removed node's is.
    RenderNode* releasedNode()
    {
        // The only reference is added and dropped again, which queues the node instead of deleting
        // it at once. The pointer given back is good for comparing, but not for use after a tick,
        // which may have deleted the node.
        RenderNode* node = new RnGroup(nullptr, &man());
        node->addRef();
        node->release();
        return node;
    }
    bool queued(RenderNode* node)
    {
        // Only addresses are compared, so this may be asked about a node that is already deleted.
        const auto& q = man().dump().queued();
        return std::find(q.begin(), q.end(), node) != q.end();
    }
};

TEST_F(ViewTick, FramesAreAtLeastThirtyFiveMillisecondsApart)
{
    build(kRedBox);
    settle();
    EXPECT_TRUE(centre().near(kRed)) << centre();
    placeViewer(qwk::Point3D(0, 0, 6));
    const int before = frames();
    EXPECT_TRUE(tickAfter(0.04)) << "the moved viewer";
    EXPECT_EQ(frames(), before + 1);

    placeViewer(qwk::Point3D(0, 0, 7));
    // The refused move is not lost. Another 0.02 s makes 0.04 since the last frame, past the 0.035
    // limit, and the same move is drawn then.
    EXPECT_FALSE(tickAfter(0.02));
    EXPECT_EQ(frames(), before + 1) << "20 ms after the last frame";
    tickAfter(0.02);
    EXPECT_EQ(frames(), before + 2) << "40 ms after the last frame";
}

TEST_F(ViewTick, TheFirstFrameIsNeverHeldBackWhateverTheClocksFirstReading)
{
    // The clock's first reading is the fraction of the second it falls in;
    // one early in a second must not count as "too soon after a frame".
    clock.emplace();
    // A last-frame time that simply started at zero would refuse this frame, because 0.01 is less
    // than 0.035 away from it.
    clock->setTo(0.01);
    build(kRedBox);
    view->idleStep();
    EXPECT_EQ(frames(), 1);
}

// A scene that binds no viewpoint is framed by its bounds, which the first
// frame finds: that frame draws from the framed pose already, and the next
// has nothing left to draw.
TEST_F(ViewTick, TheFirstFrameDrawsTheSceneFramedByItsBounds)
{
    // The box spans 39 to 41 on x, so a red centre pixel means the viewer was moved to face it.
    // The emissive colour keeps the box red whatever the light.
    build("Transform { translation 40 0 0 children Shape {\n"
          "  appearance Appearance { material Material { diffuseColor 1 0 0 emissiveColor 1 0 0 } }\n"
          "  geometry Box { size 2 2 2 } } }\n");
    EXPECT_TRUE(tickAfter(0.04));
    EXPECT_EQ(frames(), 1);
    EXPECT_TRUE(centre().near(kRed)) << "the box far to the right, in view at once: " << centre();
    EXPECT_FALSE(tickAfter(0.04)) << "the framing was drawn with the first frame";
    EXPECT_EQ(frames(), 1);
}

// The level an LOD chose for the pose the framing left was never drawn: the
// first frame shows the level for the framed pose at once.
TEST_F(ViewTick, TheFirstFrameShowsTheLevelOfDetailOfTheFramedPose)
{
    // With a range of 20 the red level is shown nearer than 20 and the green one beyond. A viewer
    // still near the origin would stand about 40 away and get green.
    build("Transform { translation 40 0 0 children LOD { range [ 20 ] level [\n"
          "  Shape { appearance Appearance { material Material { diffuseColor 1 0 0 emissiveColor 1 0 0 } }\n"
          "    geometry Box { size 2 2 2 } }\n"
          "  Shape { appearance Appearance { material Material { diffuseColor 0 1 0 emissiveColor 0 1 0 } }\n"
          "    geometry Box { size 2 2 2 } } ] } }\n");
    EXPECT_TRUE(tickAfter(0.04));
    EXPECT_EQ(frames(), 1);
    EXPECT_TRUE(centre().near(kRed)) << "the near level, as the framed viewer stands close: " << centre();
}

TEST_F(ViewTick, TicksTooSoonAfterAFrameLeaveAnUnchangedSceneUndrawn)
{
    build(kRedBox);
    settle();
    const int before = frames();
    // Many of these ticks come more than 35 ms after the last frame, so it is the unchanged scene
    // and not the spacing alone that keeps the count still.
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(tickAfter(0.01));
    EXPECT_EQ(frames(), before) << "one second of 10 ms ticks";
}

TEST_F(ViewTick, TheWorldIsSteppedInPreviewModeOrWhileItRunsUnpaused)
{
    // The expected result is preview, or running and not paused. The last row shows that preview
    // mode steps even a paused world.
    struct Case {
        const char* name;
        bool preview, running, paused, stepped;
    };
    const Case cases[] = {
        {"stopped in edit mode", false, false, false, false},
        {"paused in edit mode", false, true, true, false},
        {"running in edit mode", false, true, false, true},
        {"paused in preview mode", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        locale->setPreviewMode(c.preview);
        build("DEF Clock TimeSensor { loop TRUE cycleInterval 4 }\n");
        locale->start();
        // This tick lets the sensor run first, so the one after the flags are set is measured
        // against a started clock.
        tickAfter(1.0);
        ASSERT_TRUE(locale->currentWorld()->running);
        // The flags are written straight into the world, since start() has just set it running and
        // the cases need other combinations.
        locale->currentWorld()->running = c.running;
        locale->currentWorld()->paused = c.paused;
        const double before = fraction();
        // One second of a four second cycle moves the fraction by 0.25, so a stepped world cannot
        // land on the same value.
        tickAfter(1.0);
        EXPECT_EQ(fraction() != before, c.stepped) << before << " then " << fraction();
    }
}

TEST_F(ViewTick, AnEditThroughTheDocumentIsDrawnWhileTheWorldStands)
{
    build(kRedBox, true);
    settle();
    ASSERT_TRUE(centre().near(kRed)) << centre();
    EXPECT_FALSE(locale->currentWorld()->running);
    G3dBase::findField(G3dBase::findNodeByDef(doc->editScope(), L"T"), L"translation")
        .setVec3Undoable(qwk::Point3D(50, 0, 0));
    EXPECT_TRUE(tickAfter(0.04));
    EXPECT_TRUE(centre().near(kClear)) << "the box moved away: " << centre();
}

TEST_F(ViewTick, ARootDeletedThroughTheDocumentLeavesTheNextFrameAndUndoAndRedoFollow)
{
    // Nothing below a layer's render scene changes when a root leaves: only
    // the world's changed flag tells the tick's update to link the roots again.
    build(kRedBox, true);
    // Recording is switched on and the history emptied before the deletion, so the one undo below
    // takes back exactly that.
    doc->setUndoRecording(true);
    doc->clearUndoHistory();
    settle();
    ASSERT_TRUE(centre().near(kRed)) << centre();
    G3dBase::deleteNodeUndoable(doc->editScope(), G3dBase::findNodeByDef(doc->editScope(), L"T"));
    EXPECT_TRUE(tickAfter(0.04));
    EXPECT_TRUE(centre().near(kClear)) << "the box is gone: " << centre();
    ASSERT_TRUE(doc->undo(nullptr));
    EXPECT_TRUE(tickAfter(0.04));
    EXPECT_TRUE(centre().near(kRed)) << "undo brings it back: " << centre();
    ASSERT_TRUE(doc->redo(nullptr));
    EXPECT_TRUE(tickAfter(0.04));
    EXPECT_TRUE(centre().near(kClear)) << "redo removes it again: " << centre();
}

TEST_F(ViewTick, AHaltedWorldIsOnlyShownAgainAndSpacesTheNextFrame)
{
    build(kRedBox);
    settle();
    placeViewer(qwk::Point3D(0, 0, 6));
    // The viewer was moved just before, so there is a pending change that a halted tick has to
    // leave alone. The tick draws a frame and still answers false.
    view->setWorldHalted(true);
    const int before = frames();
    EXPECT_FALSE(tickAfter(0.04));
    EXPECT_EQ(frames(), before + 1) << "the last frame's records drawn again";
    EXPECT_TRUE(view->getRUpdater()->needsUpdate()) << "the move is not taken up";
    EXPECT_TRUE(view->redrawNow(true)) << "busy stays clear";
    EXPECT_TRUE(view->setWorldHalted(false)) << "gives back the previous flag";
    // Counted after the forced redraw. Frames drawn while halted start the spacing too, so 20 ms
    // later even the pending move is held back.
    const int afterRedraw = frames();
    EXPECT_FALSE(tickAfter(0.02)) << "spaced from the halted frame";
    EXPECT_EQ(frames(), afterRedraw);
}

TEST_F(ViewTick, AnIdleTickDrawsNothingButDeletesWhatWasReleasedAndRaisesDrawing)
{
    build(kRedBox);
    settle();
    RecordingListener listener;
    view->addViewListener(&listener, L"drawing");
    // Gives the idle tick something to delete, which shows that the clean-up does not depend on a
    // frame being drawn.
    RenderNode* released = releasedNode();
    ASSERT_TRUE(queued(released));
    const int before = frames();
    EXPECT_FALSE(tickAfter(0.04));
    EXPECT_EQ(frames(), before);
    EXPECT_FALSE(queued(released));
    EXPECT_EQ(listener.count(L"drawing"), 1);
}

TEST_F(ViewTick, WithRenderingDisabledATickOnlyMarksThePictureStale)
{
    build(kRedBox);
    settle();
    view->setRenderingEnabled(false);
    placeViewer(qwk::Point3D(0, 0, 6));
    // Cleared by hand, so that finding it set afterwards can only be the tick's doing.
    man().needsDraw = false;
    const int before = frames();
    EXPECT_FALSE(tickAfter(0.04));
    EXPECT_EQ(frames(), before);
    EXPECT_TRUE(man().needsDraw);
    // An explicit request draws even while rendering is disabled, but it does not use up the
    // viewer's move: the first tick after enabling still answers true.
    view->requestRedraw();
    EXPECT_EQ(frames(), before + 1) << "drawn at once";
    view->setRenderingEnabled(true);
    EXPECT_TRUE(tickAfter(0.04)) << "the move waited for rendering";
}

TEST_F(ViewTick, ADrawingListenerThatAsksForAFrameIsRefused)
{
    build(kRedBox);
    settle();
    RecordingListener listener;
    std::vector<bool> answers;
    bool stale = false;
    // Runs inside the tick that raises "drawing". The flag is cleared first, so its final value
    // shows that the refused calls marked the picture stale. Even the forced redraw is refused
    // here.
    listener.onEvent = [&](const qwk::GenAttrEvent&) {
        man().needsDraw = false;
        answers.push_back(view->idleStep());
        answers.push_back(view->redrawNow(true));
        stale = man().needsDraw;
    };
    view->addViewListener(&listener, L"drawing");
    tickAfter(0.04);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(stale);
    EXPECT_EQ(listener.count(L"drawing"), 1) << "no nested frame";
}

TEST_F(ViewTick, ATickAnswersWhetherAnythingChanged)
{
    struct Case {
        const char* name;
        std::function<void(ViewTick&)> change;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](ViewTick&) {}, false},
        {"a runtime field",
         [](ViewTick& t) {
             qwk::GenValue v(qwk::kTypeSFVec3f);
             v.setPoint3D(qwk::Point3D(1, 0, 0));
             // Sets the field of the running world directly, not through the document as the edit
             // tests do.
             t.field(L"T", L"translation")->assignFromValue(&v, false);
         },
         true},
        {"the viewer", [](ViewTick& t) { t.placeViewer(qwk::Point3D(0, 0, 8)); }, true},
        {"a render update asked for", [](ViewTick& t) { t.view->getRUpdater()->setNeedsUpdate(); }, true},
    };
    build(kRedBox);
    settle();
    for (const Case& c : cases) {
        c.change(*this);
        EXPECT_EQ(tickAfter(0.04), c.changed) << c.name;
        // Uses up whatever the case left pending; otherwise the next case could answer true for a
        // change that is not its own.
        settle();
    }
}

TEST_F(ViewTick, ARedrawIsThrottledUnlessForcedAndLeavesTheRestToTheTick)
{
    build(kRedBox + std::string("DEF Clock TimeSensor { loop TRUE cycleInterval 4 }\n"));
    settle();
    locale->start();
    settle();
    const int before = frames();
    placeViewer(qwk::Point3D(0, 0, 6));
    // The clock has not moved since settling, so an unforced redraw is refused. It leaves the
    // picture marked stale for a later frame.
    EXPECT_FALSE(view->redrawNow(false)) << "within 0.035 s of the last frame";
    EXPECT_EQ(frames(), before);
    EXPECT_TRUE(man().needsDraw);

    RenderNode* released = releasedNode();
    const double fractionBefore = fraction();
    // Half a second of the four second cycle would move the fraction by 0.125 if the redraw
    // stepped the world, enough for the comparison below to notice.
    clock->advance(0.5);
    EXPECT_TRUE(view->redrawNow(true));
    EXPECT_EQ(frames(), before + 1);
    EXPECT_EQ(fraction(), fractionBefore) << "the world is not stepped";
    EXPECT_TRUE(queued(released)) << "released nodes wait for the tick";
    EXPECT_TRUE(view->redrawNow(true)) << "a forced redraw ignores the spacing";
}

TEST_F(ViewTick, ARedrawShowsTheViewerWhereItNowStands)
{
    build(kRedBox);
    settle();
    // A column three pixels in from the right edge: background while the viewer stands back,
    // covered by the box once the viewer comes close.
    const int edgeX = kSize - 4;
    ASSERT_TRUE(pixel(edgeX, kSize / 2).near(kClear)) << pixel(edgeX, kSize / 2);
    placeViewer(qwk::Point3D(0, 0, 2.5));
    // Moves past the spacing, so the unforced redraw is allowed to draw.
    clock->advance(0.04);
    EXPECT_TRUE(view->redrawNow(false));
    EXPECT_TRUE(pixel(edgeX, kSize / 2).near(kRed)) << "the nearer box: " << pixel(edgeX, kSize / 2);
}

TEST_F(ViewTick, AResizeSetsTheWindowSizePublishesItOnceAndRedraws)
{
    build(kRedBox);
    settle();
    RecordingListener listener;
    view->addViewListener(&listener, L"winDim");
    const int before = frames();
    // No tick follows: the frame counted below is drawn by the resize itself.
    view->resize(kSize, kSize / 2);
    EXPECT_EQ(view->getWindowWidth(), kSize);
    EXPECT_EQ(view->getWindowHeight(), kSize / 2);
    EXPECT_EQ(element().getWinDim().y, kSize / 2);
    EXPECT_EQ(listener.count(L"winDim"), 1);
    EXPECT_EQ(frames(), before + 1);

    view->resize(kSize, kSize / 2);
    EXPECT_EQ(listener.count(L"winDim"), 1) << "the same size is not published again";
    EXPECT_EQ(frames(), before + 2) << "but drawn, since the redraw is forced";
}

TEST_F(ViewTick, AFailureInsideAResizeIsReportedAndTheNextTickDraws)
{
    build(kRedBox);
    settle();
    // The exception is raised inside the resize and must not leave it. It becomes a warning, and
    // the surface works again before the next tick.
    surface->throwOnMakeCurrent = true;
    view->resize(kSize, kSize);
    surface->throwOnMakeCurrent = false;
    ASSERT_FALSE(errors.warnings.empty());
    EXPECT_NE(errors.warnings.back().find(L"the context is lost"), std::wstring::npos);
    const int before = frames();
    // A busy flag left set by the failure would make this tick refuse, as it does for a call from
    // inside a frame.
    EXPECT_TRUE(tickAfter(0.04)) << "busy is clear again";
    EXPECT_EQ(frames(), before + 1);
}

} // namespace
} // namespace vrml::test
