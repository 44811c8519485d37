// The view's pointer operations on the scene's sensors: who hears what, the
// two lists, the count and the result, and the cascade inside the operation.
#include "SensorFixture.h"

#include "base/StringList.h"
#include "runtime/FullPScope.h"
#include "view3d/View3D.h"

#include <functional>

namespace vrml::test {
namespace {

// Window points of the scene below (the viewer at (0, 0, 10), 45 degrees).
struct Point {
    // Window pixels; y grows downward, so the box at world y = 3 is hit at the smaller y, 50.
    int x, y;
};
constexpr Point kTouchBox{50, 250};
constexpr Point kGroupBox{250, 250};
constexpr Point kDisabledBox{250, 50};
constexpr Point kBackground{250, 470};

// P1, P2 and T2 are siblings of one box, so a pick there finds three sensors. T1 has a box to
// itself, and T3 is disabled.
constexpr const char* kSensorScene =
    "Transform { translation -3 0 0 children [ DEF T1 TouchSensor { } Shape { geometry Box { } } ] }\n"
    "Group { children [ DEF P1 PlaneSensor { } DEF P2 PlaneSensor { } DEF T2 TouchSensor { }\n"
    "  Shape { geometry Box { } } ] }\n"
    "Transform { translation 0 3 0 children [ DEF T3 TouchSensor { enabled FALSE }\n"
    "  Shape { geometry Box { } } ] }\n";

// Move is a hover, while Drag goes to the sensors that a Press has activated. Reset has no pointer
// position, so the point in its step is ignored.
enum class Op { Move, Press, Drag, Release, Reset };

struct Step {
    Op op;
    Point at;
};

// One row of the table. The steps before the last one set the state up, and the expectations
// describe the last step.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
    // Of the last step: the events, then pressed and over list sizes, count, result.
    std::vector<std::string> events;
    // Can be smaller than the count: a press on the group box finds three sensors but activates
    // two, P1 and T2, because just the first plane sensor takes the press.
    int pressed;
    // A press or a release leaves this list empty in the rows below, even with the pointer still
    // on the geometry.
    int over;
    // Enabled sensors under the pointer, whether or not they send an event.
    int count;
    // True in the rows whose last step activates or deactivates a sensor; a plain hover gives
    // false.
    bool result;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Sequence& s)
{
    return out << s.name;
}

class PointerSequences : public SensorTest, public testing::WithParamInterface<Sequence> {
  protected:
    void SetUp() override
    {
        SensorTest::SetUp();
        showRunning(kSensorScene);
        for (const char* tag : {"T1", "T2", "T3"})
            recorder.watch(tag, named(widen(tag)), {L"isOver", L"isActive", L"touchTime"});
        // Plane sensors have no touchTime. Their translation is left unwatched as well, so a drag
        // adds no entries here.
        for (const char* tag : {"P1", "P2"})
            recorder.watch(tag, named(widen(tag)), {L"isOver", L"isActive"});
    }
    // Passes one step to the matching view operation and returns its answer. A Reset doesn't write
    // count, so the caller's value stays.
    bool run(const Step& step, int& count)
    {
        switch (step.op) {
        case Op::Move:
            return view->sensorMove(step.at.x, step.at.y, count);
        case Op::Press:
            return view->sensorPress(step.at.x, step.at.y, count);
        case Op::Drag:
            return view->sensorDrag(step.at.x, step.at.y, count);
        case Op::Release:
            return view->sensorRelease(step.at.x, step.at.y, count);
        case Op::Reset:
            // What the Locale's reset and world-change notices call.
            view->onWorldReset();
            return false;
        }
        // Reached only by a value outside the enumerators.
        return false;
    }
};

TEST_P(PointerSequences, EventsListsCountAndResult)
{
    const Sequence& s = GetParam();
    // No operation gives a negative count, so -7 would show one that never wrote it.
    int count = -7;
    bool result = false;
    for (size_t i = 0; i < s.steps.size(); ++i) {
        // Events of the previous step are delivered first and then thrown away. In the other order
        // they would land in the log of the next step.
        deliver();
        recorder.log.clear();
        count = -7;
        result = run(s.steps[i], count);
    }
    deliver();
    EXPECT_EQ(recorder.log, s.events);
    EXPECT_EQ(view->pressedSensors().count(), s.pressed);
    EXPECT_EQ(view->overSensors().count(), s.over);
    // A drag or a reset reports no count to compare.
    if (s.steps.back().op != Op::Drag && s.steps.back().op != Op::Reset) {
        EXPECT_EQ(count, s.count);
    }
    EXPECT_EQ(result, s.result);
}

// Two rows rest on state left by a press. In AHoverAfterAMissedRelease the pressed list is still
// filled when a move arrives, so the move acts as the release and sends touchTime and then
// isActive false. In AResetWhilePressed the reset has emptied the list, so the release still
// counts one sensor under the pointer but sends nothing and returns false. The row names become
// test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    View3DSensors, PointerSequences,
    testing::Values(Sequence{"HoverOntoTheBackground",
                             {{Op::Move, kTouchBox}, {Op::Move, kBackground}},
                             {"T1.isOver false"},
                             0,
                             0,
                             0,
                             false},
                    // The sensors already report isOver true: the repeated notice changes no output.
                    Sequence{"SecondHoverOverTheSameSensors",
                             {{Op::Move, kGroupBox}, {Op::Move, kGroupBox}},
                             {},
                             0,
                             3,
                             3,
                             false},
                    Sequence{"PressActivatesTheFirstPlaneSensorAndTheTouchSensor",
                             {{Op::Move, kGroupBox}, {Op::Press, kGroupBox}},
                             {"P1.isActive true", "T2.isActive true"},
                             2,
                             0,
                             3,
                             true},
                    Sequence{"ReleaseOverTheBackgroundAfterADrag",
                             {{Op::Press, kGroupBox}, {Op::Drag, kBackground}, {Op::Release, kBackground}},
                             {"P1.isActive false", "T2.isActive false"},
                             0,
                             0,
                             0,
                             true},
                    Sequence{"ReleaseOverThePressedTouchSensor",
                             {{Op::Press, kTouchBox}, {Op::Release, kTouchBox}},
                             {"T1.touchTime", "T1.isActive false"},
                             0,
                             0,
                             1,
                             true},
                    Sequence{"AHoverAfterAMissedRelease",
                             {{Op::Press, kTouchBox}, {Op::Move, kTouchBox}},
                             {"T1.touchTime", "T1.isActive false"},
                             0,
                             0,
                             1,
                             true},
                    Sequence{"AResetWhilePressed",
                             {{Op::Press, kTouchBox}, {Op::Reset, kTouchBox}, {Op::Release, kTouchBox}},
                             {},
                             0,
                             0,
                             1,
                             false},
                    // The pick leaves a disabled sensor out, so it hears nothing.
                    Sequence{"TheDisabledSensorHearsNothing",
                             {{Op::Move, kDisabledBox}, {Op::Press, kDisabledBox}},
                             {},
                             0,
                             0,
                             0,
                             false}),
    [](const testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

using View3DSensors = SensorTest;

TEST_F(View3DSensors, ADragOffTheGeometryKeepsTracking)
{
    showRunning(kSensorScene);
    // Here the translation is watched, as it is the output that shows the tracking.
    recorder.watch("P1", named(L"P1"), {L"isOver", L"isActive", L"translation_changed"});
    int count = 0;
    view->sensorMove(kGroupBox.x, kGroupBox.y, count);
    view->sensorPress(kGroupBox.x, kGroupBox.y, count);
    deliver();
    // Drops the events of the hover and the press, so the two entries checked below belong to the
    // two drags.
    recorder.log.clear();
    // The row is that of the background, so both points miss the box; x differs, so the two
    // translations must differ too.
    for (int x : {300, 350}) {
        EXPECT_TRUE(view->sensorDrag(x, kBackground.y, count));
        deliver();
    }
    // Off the geometry the sensor still tracks, and nothing deactivates it.
    ASSERT_EQ(recorder.log.size(), 2u) << testing::PrintToString(recorder.log);
    // A result of 0 from rfind with position 0 means that the entry starts with this text.
    EXPECT_EQ(recorder.log[0].rfind("P1.translation ", 0), 0u);
    EXPECT_EQ(recorder.log[1].rfind("P1.translation ", 0), 0u);
    EXPECT_NE(recorder.log[1], recorder.log[0]) << "the translation follows the pointer";
    // P1 and T2, both still held from the press.
    EXPECT_EQ(view->pressedSensors().count(), 2);
}

TEST_F(View3DSensors, WithoutARenderSceneADragAnswersFalse)
{
    // A view the Locale does not know: its worlds have no render manager,
    // so their scopes make no render scene.
    std::unique_ptr<Locale> other(createLocale(false, &errors));
    other->recreateWorlds();
    // Declared after the Locale it uses, so it is destroyed first.
    std::unique_ptr<View3D> loose(View3D::create(nullptr, other.get(), false, false));
    ASSERT_EQ(other->currentWorld()->topScope()->renderScene(), nullptr);
    int count = 5;
    EXPECT_FALSE(loose->sensorDrag(250, 250, count));
    // Without a render scene the drag returns before it writes the count.
    EXPECT_EQ(count, 5);
}

// The Anchor's status text and link, through a collector that keeps status texts.
class AnchorStatus : public RecordingErrors {
  public:
    // Keeps every text in order, so a test can read the latest one with back().
    void showStatus(const std::wstring& text) override { statuses.push_back(text); }
    std::vector<std::wstring> statuses;
};

class AnchorSensors : public SensorTest {
  protected:
    void SetUp() override
    {
        SensorTest::SetUp();
        // Replaces the fixture's Locale by one that reports to the status collector. The view has
        // to be attached again, since the earlier one belonged to the old Locale.
        locale.reset(createLocale(false, &status));
        locale->recreateWorlds();
        view = locale->attachView(nullptr, false);
    }
    AnchorStatus status;
};

TEST_F(AnchorSensors, AnAnchorShowsItsTextAndFollowsItsLinkOnAPress)
{
    showRunning("Anchor { description \"Home\" url \"b.wrl\" parameter \"target=_self\"\n"
                "  children Shape { geometry Box { } } }\n");
    int count = 0;
    view->sensorMove(kGroupBox.x, kGroupBox.y, count);
    // An Anchor counts as a sensor although the scene has no sensor node.
    EXPECT_EQ(count, 1);
    ASSERT_FALSE(status.statuses.empty());
    // The description comes first, then the url in brackets.
    EXPECT_EQ(status.statuses.back(), L"Home (b.wrl)");
    view->sensorMove(kBackground.x, kBackground.y, count);
    EXPECT_EQ(status.statuses.back(), L"");
    // Hovering shows the text but requests no load; the press below does.
    EXPECT_FALSE(locale->hasPendingLoad());
    view->sensorPress(kGroupBox.x, kGroupBox.y, count);
    EXPECT_TRUE(locale->hasPendingLoad());
}

TEST_F(View3DSensors, TheCascadeRunsInsideTheDrag)
{
    showRunning("DEF TR Transform { children [ DEF PS PlaneSensor { } Shape { geometry Box { } } ] }\n"
                "ROUTE PS.translation_changed TO TR.set_translation\n");
    int count = 0;
    // The drag needs a pressed sensor to track, so the press comes first.
    view->sensorPress(kGroupBox.x, kGroupBox.y, count);
    EXPECT_TRUE(view->sensorDrag(kGroupBox.x + 60, kGroupBox.y, count));
    // No deliver() stands between the drag and this check, so the ROUTE must have run before
    // sensorDrag returned.
    EXPECT_GT(field(L"TR", L"translation")->value().getPoint3D().x, 0.1) << "moved before any tick";
}

TEST_F(View3DSensors, UnderAScaledParentTheTranslationIsInTheSensorsCoordinates)
{
    showRunning("Transform { scale 2 2 2 children DEF TR Transform { children [\n"
                "  DEF PS PlaneSensor { } Shape { geometry Box { } } ] } }\n"
                "ROUTE PS.translation_changed TO TR.set_translation\n");
    int count = 0;
    view->sensorPress(kGroupBox.x, kGroupBox.y, count);
    view->sensorDrag(kGroupBox.x + 60, kGroupBox.y, count);
    // The pointer's offset on the plane z = 2 of the box's front face, in the world.
    auto onFace = [&](int x) {
        qwk::Point3D nearPoint, farPoint;
        view->screenToRay(x, kGroupBox.y, nearPoint, farPoint);
        // The share of the ray at which z reaches 2. With near z 9 and far z -91, for instance, it
        // is -7 / -100 = 0.07.
        const double t = (2.0 - nearPoint.z) / (farPoint.z - nearPoint.z);
        return nearPoint.x + t * (farPoint.x - nearPoint.x);
    };
    const double worldOffset = onFace(kGroupBox.x + 60) - onFace(kGroupBox.x);
    // Keeps the comparison below from passing with two offsets of zero.
    ASSERT_GT(worldOffset, 0.1);
    // The parent doubles lengths, so one world unit is half a unit in the sensor's coordinates.
    EXPECT_NEAR(field(L"TR", L"translation")->value().getPoint3D().x, worldOffset / 2, 1e-4);
}

} // namespace
} // namespace vrml::test
