// The select-and-drag worker over a drawn scene: which presses start a drag,
// where a move drags to, every way a drag ends calling endDrag once, and the
// handler that holds it cancelling on a right press or Escape.
#include "ModeFixture.h"

#include "runtime/ZNode.h"
#include "view3d/SelectBaseModeWorker.h"
#include "view3d/View3D.h"

namespace vrml::test {
namespace {

// A pointer test of one drag cycle: a press picks a node and asks whether it may be dragged, moves
// hand over world points, and a release, cancel, key or new press ends the drag. The scene puts a
// Box left of the middle and a Sphere right of it, and the worker under test accepts the Box and
// refuses the Sphere. Each overridden operation writes a line to the log shared with the fixture,
// so a test clears the log after its setup and then compares the whole sequence. The last tests
// put the worker inside a handler and attach a listener.
constexpr const char* kScene =
    "Transform { translation -1.5 0 0 children DEF BS Shape { geometry DEF B Box { } } }\n"
    "Transform { translation 1.5 0 0 children DEF SS Shape { geometry DEF S Sphere { } } }\n";

// Accepts the Box (or the Shape holding it) and records the four operations.
class RecordingSelect : public SelectBaseModeWorker {
  public:
    explicit RecordingSelect(Log& log) : log_(log) {}

    bool acceptPickedNode(const ZNode& node) override
    {
        log_.push_back("accept " + name(node));
        return node.typeName() == L"Box" || node.defName() == L"BS";
    }
    void beginDrag(const ZNode& node) override { log_.push_back("begin " + name(node)); }
    void dragTo(const qwk::Point3D& point) override
    {
        log_.push_back("drag");
        dragged = point;
        // The value note is sent from this override, after the point is stored, so the listener
        // test counts one note per dragTo call. Without a listener the drag is still recorded.
        if (listener())
            listener()->notify(this, ModeWorkerListener::kValueChanged);
    }
    // With no drag held the node arrives as an empty handle, which the log shows as "end none"
    // instead of "end box".
    bool endDrag(const ZNode& node) override
    {
        log_.push_back("end " + name(node));
        return true;
    }

    qwk::Point3D dragged;

  private:
    // The Box and its Shape both read as "box", so the test does not depend
    // on which of the two the pick reports.
    static std::string name(const ZNode& node)
    {
        // The empty handle is sorted out first, before its type or DEF name is asked for.
        if (node.isEmpty())
            return "none";
        if (node.typeName() == L"Box" || node.defName() == L"BS")
            return "box";
        if (node.typeName() == L"Sphere" || node.defName() == L"SS")
            return "sphere";
        return "other";
    }
    Log& log_;
};

class HeardNotes : public ModeWorkerListener {
  public:
    void notify(ModeWorker* worker, int kind) override { notes.push_back({worker, kind}); }
    std::vector<std::pair<ModeWorker*, int>> notes;
};

class SelectBaseModeWorkerTest : public ModeTest {
  protected:
    void SetUp() override
    {
        ModeTest::SetUp();
        show(kScene);
        resetPose();
        redraw();
        worker.attach(view, &sysView);
        // Cleared last, so that nothing logged while the scene is set up reaches a test's expected
        // calls.
        log.clear();
    }
    // A press on the box starts a drag.
    void grabBox()
    {
        ASSERT_TRUE(worker.onLButtonDown(none, kBoxX, 250));
        ASSERT_TRUE(worker.isActive());
        // The press itself logs "end none", "accept box" and "begin box"; dropping them leaves the
        // log to what the test does next.
        log.clear();
    }

    static constexpr int kBoxX = 160;
    static constexpr int kSphereX = 320;
    RecordingSelect worker{log};
};

TEST_F(SelectBaseModeWorkerTest, PressesStartADragOnlyOnAnAcceptedNode)
{
    struct Row {
        const char* name;
        int x, y;
        bool answer;
        Log calls;
        bool active;
    };
    // A press first ends whatever is held, hence the leading "end none" in each row. The
    // background yields no node, so nothing is asked; the Sphere is asked about and refused, so no
    // drag begins; the Box goes through all three steps and the press answers true.
    const Row rows[] = {
        {"background", 250, 30, false, {"end none"}, false},
        {"sphere", kSphereX, 250, false, {"end none", "accept sphere"}, false},
        {"box", kBoxX, 250, true, {"end none", "accept box", "begin box"}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        worker.cancel();
        // Must follow the cancel, which may log an ending of its own.
        log.clear();
        EXPECT_EQ(worker.onLButtonDown(none, r.x, r.y), r.answer);
        EXPECT_EQ(log, r.calls);
        EXPECT_EQ(worker.isActive(), r.active);
    }
}

TEST_F(SelectBaseModeWorkerTest, AMoveDragsToThePointAtTheHitsDepth)
{
    grabBox();
    EXPECT_TRUE(worker.onMouseMove(none, 200, 220, true));
    EXPECT_EQ(log, (Log{"drag"}));
    const qwk::Point3D want = view->screenToWorldAtDepthValue(200, 220, worker.hitOffset().z);
    EXPECT_LT(worker.dragged.distance(want), 1e-9);
    // A zero depth here would mean that the press recorded no hit, and the comparison above could
    // then agree by accident.
    EXPECT_NE(worker.hitOffset().z, 0.0);
    worker.cancel();
    log.clear();
    EXPECT_FALSE(worker.onMouseMove(none, 200, 220, true)) << "idle";
    EXPECT_TRUE(log.empty());
}

TEST_F(SelectBaseModeWorkerTest, EveryWayOutOfADragEndsItOnce)
{
    struct Row {
        const char* name;
        std::function<bool()> act;
        bool answer;
        Log calls;
    };
    // The new press lands on the background: it ends the held drag, then finds nothing to begin,
    // so it answers false with just "end box" logged. A right press and an ordinary key leave the
    // drag running in the worker itself; ending it on a right press is covered by the handler test
    // below.
    const Row rows[] = {
        {"release",
         [&] {
             worker.onLButtonUp(none, kBoxX, 250);
             return true;
         },
         true,
         {"end box"}},
        {"cancel",
         [&] {
             worker.cancel();
             return true;
         },
         true,
         {"end box"}},
        {"Escape", [&] { return worker.onChar(27, 0); }, true, {"end box"}},
        {"new press", [&] { return worker.onLButtonDown(none, 250, 30); }, false, {"end box"}},
        {"right press", [&] { return worker.onRButtonDown(none, kBoxX, 250); }, false, {}},
        {"other key", [&] { return worker.onChar('a', 0); }, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        grabBox();
        EXPECT_EQ(r.act(), r.answer);
        EXPECT_EQ(log, r.calls);
        EXPECT_EQ(worker.isActive(), r.calls.empty()) << "a drag not ended goes on";
        // Ends the drag that the last two rows leave running, so that the next grab starts from an
        // idle worker.
        worker.cancel();
    }
}

TEST_F(SelectBaseModeWorkerTest, IdleReleaseAndEscapeEndWithAnEmptyHandle)
{
    worker.onLButtonUp(none, 1, 1);
    // An attached worker answers true to Escape even when idle, and still calls endDrag; the
    // unattached one below answers false and calls nothing.
    EXPECT_TRUE(worker.onChar(27, 0));
    EXPECT_EQ(log, (Log{"end none", "end none"}));
    log.clear();
    RecordingSelect loose(log);
    EXPECT_FALSE(loose.onChar(27, 0)) << "not attached";
    EXPECT_FALSE(loose.onLButtonDown(none, kBoxX, 250));
    EXPECT_TRUE(log.empty());
}

TEST_F(SelectBaseModeWorkerTest, TheHandlerCancelsTheDragOnARightPressOrEscape)
{
    auto* handler = use(new MwModeHandler(L"Markers", false, false, false, false, false));
    auto* held = new RecordingSelect(log);
    handler->addWorker(held);
    held->attach(view, &sysView);
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "right press" : "Escape");
        ASSERT_TRUE(handler->onLButtonDown(none, kBoxX, 250));
        log.clear();
        if (way == 0)
            handler->onRButtonDown(none, kBoxX, 250);
        else
            handler->onChar(27, 0);
        // Builds a list with as many "end box" entries as the log holds, so other entries do not
        // matter: "end box", "end none" gives one entry and passes, while two "end box" entries
        // would fail.
        const Log ends(std::count(log.begin(), log.end(), "end box"), "end box");
        EXPECT_EQ(ends, Log{"end box"});
        EXPECT_FALSE(held->isActive());
    }
}

TEST_F(SelectBaseModeWorkerTest, AListenerHearsUntilCleared)
{
    HeardNotes heard;
    worker.setListener(&heard);
    grabBox();
    worker.onMouseMove(none, 170, 250, true);
    ASSERT_EQ(heard.notes.size(), 1u);
    EXPECT_EQ(heard.notes[0].first, &worker);
    EXPECT_EQ(heard.notes[0].second, ModeWorkerListener::kValueChanged);
    // The worker is a fixture member and outlives the local listener, so the pointer has to be
    // cleared before the test returns. The second move then adds no note.
    worker.clearListener();
    worker.onMouseMove(none, 180, 250, true);
    EXPECT_EQ(heard.notes.size(), 1u);
}

} // namespace
} // namespace vrml::test
