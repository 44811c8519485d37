/*
 * Sends fractions to interpolator nodes and checks the blended value they send out. A test builds
 * a node from field text, sends set_fraction through receiveEvent, and then reads the value field
 * back or looks at what an EventRecorder saw. Numbers of different value types are flattened into
 * one list, so a single table can cover scalar, vector, colour, rotation and list outputs. The
 * node tests need a running world, which the fixture starts before each of them. The last two
 * tests call the key search and the unit vector blend directly, without a node.
 */
#include "EventRecorder.h"
#include "NodeRuntimeFixture.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "noderuntime/InterpolatorData.h"
#include "noderuntime/KeyInterval.h"
#include "runtime/FieldEvent.h"

#include <cmath>

namespace vrml::test {
namespace {

using Numbers = std::vector<double>;

// The numbers of a value, flattened, for the types the interpolators send.
Numbers numbersOf(const qwk::GenValue& v)
{
    switch (v.type()) {
    case qwk::kTypeSFFloat:
        return {v.getDouble()};
    case qwk::kTypeSFVec2f:
        return {v.getPoint2D().x, v.getPoint2D().y};
    case qwk::kTypeSFVec3f:
        return {v.getPoint3D().x, v.getPoint3D().y, v.getPoint3D().z};
    case qwk::kTypeSFColor:
        return {v.getColor().r, v.getColor().g, v.getColor().b};
    case qwk::kTypeSFRotation: {
        const qwk::Rotation3D r = v.getRotation();
        return {r.axis.x, r.axis.y, r.axis.z, r.angle};
    }
    // A null list and an empty list both come out as no numbers, which is what a table row with an
    // empty expected list compares against.
    case qwk::kTypeMFVec3f: {
        Numbers out;
        if (const qwk::Point3DList* list = v.getPoint3DList())
            for (int i = 0; i < list->count(); ++i)
                out.insert(out.end(), {list->get(i).x, list->get(i).y, list->get(i).z});
        return out;
    }
    case qwk::kTypeMFVec2f: {
        Numbers out;
        if (const qwk::Point2DList* list = v.getPoint2DList())
            for (int i = 0; i < list->count(); ++i)
                out.insert(out.end(), {list->get(i).x, list->get(i).y});
        return out;
    }
    // An unlisted type has to fail here, because the empty result alone would match a row that
    // expects an empty list.
    default:
        ADD_FAILURE() << "type " << v.type();
        return {};
    }
}

class Interpolators : public NodeRuntimeTest {
  protected:
    void SetUp() override
    {
        // The base fixture must be set up before run() can start the world it provides.
        NodeRuntimeTest::SetUp();
        run();
    }
    // Delivers the fraction as an event instead of assigning the field, since the blend is done in
    // answer to the event. The event pointer defaults to null; the cascade test passes its own to
    // compare with the one sent on.
    static void fraction(PNode* n, double f, FieldEvent* event = nullptr)
    {
        qwk::GenValue v(qwk::kTypeSFFloat);
        v.setDouble(f);
        n->receiveEvent(L"set_fraction", v, event);
    }
    // Reads the field straight after the event, so it relies on receiveEvent having finished the
    // blend before it returns.
    static Numbers output(PNode* n) { return numbersOf(n->getField(L"value")->value()); }
};

// The size check ends this helper before the loop could index past the shorter list, but the
// calling test goes on. The tolerance of 1e-4 is tight enough to tell 3.0002 from 3 in the
// repeated key case.
void expectNear(const Numbers& actual, const Numbers& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << what << " [" << i << "]";
}

TEST_F(Interpolators, EachFamilyBlendsItsKeyValues)
{
    // Keys and key values are given as field text. For fraction 0.25 between keys 0 and 1 the
    // scalar result is 10 + 0.25 * (20 - 10) = 12.5. Just above the repeated key, t is (0.5001 -
    // 0.5) / (1 - 0.5) = 0.0002, which gives 3 + 0.0002 * (4 - 3) = 3.0002.
    struct Case {
        const wchar_t* type;
        const wchar_t* key;
        const wchar_t* keyValue;
        double fraction;
        Numbers expected;
    } cases[] = {
        {L"ScalarInterpolator", L"0 1", L"10 20", 0.25, {12.5}},
        // At or below the first key, and beyond the last key.
        {L"ScalarInterpolator", L"0.2 0.8", L"10 20", 0.1, {10}},
        {L"ScalarInterpolator", L"0 0.5", L"10 20 30", 0.9, {20}},
        // keyValue shorter than key: the last entry.
        {L"ScalarInterpolator", L"0 0.5 1", L"10 20", 0.75, {20}},
        // A repeated key: the first value at the key, the last just above it.
        {L"ScalarInterpolator", L"0 0.5 0.5 1", L"1 2 3 4", 0.5, {2}},
        {L"ScalarInterpolator", L"0 0.5 0.5 1", L"1 2 3 4", 0.5001, {3.0002}},
        // No keys: the first keyValue.
        {L"ScalarInterpolator", L"", L"7 8", 0.6, {7}},
        {L"PositionInterpolator", L"0 1", L"0 0 0, 2 4 6", 0.5, {1, 2, 3}},
        {L"PositionInterpolator2D", L"0 1", L"0 0, 2 4", 0.25, {0.5, 1}},
        // Hue 350 to hue 10 passes through red (hue 0), not through cyan.
        {L"ColorInterpolator", L"0 1", L"1 0 0.1666667, 1 0.1666667 0", 0.5, {1, 0, 0}},
        {L"OrientationInterpolator", L"0 1", L"0 0 1 0.5, 0 0 1 1.5", 0.5, {0, 0, 1, 1}},
        // Two keys and seven points: blocks of three, the seventh unused.
        {L"CoordinateInterpolator",
         L"0 1",
         L"0 0 0, 1 0 0, 2 0 0, 2 2 2, 3 2 2, 4 2 2, 9 9 9",
         0.5,
         {1, 1, 1, 2, 1, 1, 3, 1, 1}},
        {L"CoordinateInterpolator", L"", L"1 2 3", 0.5, {}},
        {L"CoordinateInterpolator2D", L"0 1", L"0 0, 4 4", 0.25, {1, 1}},
        {L"NormalInterpolator", L"0 1", L"0 0 2, 0 0 2", 0.5, {0, 0, 1}},
        {L"NormalInterpolator", L"0 1", L"1 0 0, 0 1 0", 0.5, {std::sqrt(0.5), std::sqrt(0.5), 0}},
        // Opposite normals blend to zero: the second vector at t = 0.5.
        {L"NormalInterpolator", L"0 1", L"1 0 0, -1 0 0", 0.5, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Copies the wide name character by character, which works because the type names are
        // plain ASCII.
        const std::string what =
            std::string(c.type, c.type + wcslen(c.type)) + " at " + std::to_string(c.fraction);
        // A fresh node for every row, so no keys or output carry over from the row before.
        PNode* n = node(c.type, {{L"key", c.key}, {L"keyValue", c.keyValue}});
        EventRecorder recorder;
        recorder.watch(n, {L"value"});
        fraction(n, c.fraction);
        EXPECT_EQ(recorder.log.size(), 1U) << what << ": the output is sent, even an empty list";
        expectNear(output(n), c.expected, what);
    }
}

TEST_F(Interpolators, FractionsAreClampedAndShown)
{
    PNode* n = node(L"ScalarInterpolator", {{L"key", L"0 1"}, {L"keyValue", L"10 20"}});
    // Exact comparison works here because 10, 15 and 20 are all exact in binary. The fraction
    // field must hold the clamped number, not the one that was sent: 1.7 reads back as 1 and gives
    // 20.
    for (auto [in, clamped] : {std::pair{1.7, 1.0}, {-3.0, 0.0}, {0.5, 0.5}}) {
        fraction(n, in);
        EXPECT_EQ(n->getField(L"fraction")->value().getDouble(), clamped);
        EXPECT_EQ(output(n), Numbers{10 + 10 * clamped});
    }
}

TEST_F(Interpolators, SingleValuedWithoutKeyValuesSendsNothing)
{
    // Keys alone leave no entry to send. A list output differs: the CoordinateInterpolator row
    // without keys still sends one event, with an empty list.
    PNode* n = node(L"PositionInterpolator", {{L"key", L"0 1"}});
    EventRecorder recorder;
    recorder.watch(n, {L"value"});
    fraction(n, 0.5);
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(Interpolators, KeyEventsTakeEffectAtTheNextFraction)
{
    PNode* n = node(L"ScalarInterpolator", {{L"key", L"0 1"}, {L"keyValue", L"10 20"}});
    qwk::GenValue values(qwk::kTypeMFFloat);
    ASSERT_TRUE(values.fromString(L"100 200"));
    n->receiveEvent(L"set_keyValue", values, nullptr);
    // The field takes the new list at once; only the blended output waits for a fraction.
    EXPECT_EQ(n->getField(L"keyValue")->value().getDoubleList()->get(0), 100.0);
    qwk::GenValue keys(qwk::kTypeMFFloat);
    ASSERT_TRUE(keys.fromString(L"0 0.5"));
    // Both spellings of an input event are used, set_keyValue above and the bare field name here.
    // With keys 0 and 0.5, fraction 0.25 lies halfway, so the result is 100 + 0.5 * 100 = 150.
    n->receiveEvent(L"key", keys, nullptr);
    fraction(n, 0.25);
    EXPECT_EQ(output(n), Numbers{150});
}

TEST_F(Interpolators, OutputStartsItsOwnCascadeThatRoutesCarry)
{
    PNode* n = node(L"PositionInterpolator", {{L"key", L"0 1"}, {L"keyValue", L"0 0 0, 4 0 0"}});
    PNode* target = node(L"Transform");
    ASSERT_TRUE(top()->addRoute(n, L"value_changed", target, L"set_translation"));
    EventRecorder recorder;
    recorder.watch(target, {L"translation"});
    // Kept as a local so that its address can be compared with the event that reaches the target.
    // The two must differ, as the output travels under an event of its own.
    FieldEvent incoming(nullptr);
    fraction(n, 0.5, &incoming);
    ASSERT_EQ(recorder.events.size(), 1U);
    EXPECT_NE(recorder.events[0], &incoming);
    EXPECT_EQ(numbersOf(target->getField(L"translation")->value()), (Numbers{2, 0, 0}));
}

TEST(KeyInterval, SearchesInStoredOrder)
{
    // The repeated 0.5 makes an interval of zero width between indexes 1 and 2. Fraction 0.5 ends
    // the interval before it (0 to 1, t = 1) and 0.75 falls in the one after it (2 to 3, t = 0.5),
    // so no case divides by that zero width. Outside the keys both indexes name the same end key.
    qwk::DoubleList keys;
    for (double k : {0.0, 0.5, 0.5, 1.0})
        keys.add(k);
    struct Case {
        double fraction;
        double t;
        int i0, i1;
    } cases[] = {{-1, 0, 0, 0},  {0, 0, 0, 0},      {0.25, 0.5, 0, 1},
                 {0.5, 1, 0, 1}, {0.75, 0.5, 2, 3}, {2, 1, 3, 3}};
    for (const Case& c : cases) {
        // Starting from -9, which no case expects, shows that the search writes all three outputs
        // itself.
        double t = -9;
        int i0 = -9;
        int i1 = -9;
        findKeyInterval(&keys, c.fraction, t, i0, i1);
        EXPECT_EQ(t, c.t) << c.fraction;
        EXPECT_EQ(i0, c.i0) << c.fraction;
        EXPECT_EQ(i1, c.i1) << c.fraction;
    }
    double t = -9;
    int i0 = -9;
    int i1 = -9;
    // A missing key list must still set the outputs, to t = 0 and index 0.
    findKeyInterval(nullptr, 0.5, t, i0, i1);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(i0 + i1, 0);
}

TEST(UnitVectorBlend, NeverProducesNaNForNearlyOppositeOrEqualVectors)
{
    const qwk::Point3D a(0.6, 0.8, 0.0);
    // One vector lies almost along a and the other almost against it. The sine of the angle
    // between them is then close to zero, where a blend that divides by it would break down. Both
    // ends of t are included.
    for (const qwk::Point3D& b : {qwk::Point3D(0.6, 0.8, 1e-9), qwk::Point3D(-0.6, -0.8, 1e-12)}) {
        for (double t : {0.0, 0.3, 0.7, 1.0}) {
            qwk::Point3D out;
            interpolateUnitVectors(out, t, a, b);
            EXPECT_FALSE(std::isnan(out.x) || std::isnan(out.y) || std::isnan(out.z)) << t;
        }
    }
}

} // namespace
} // namespace vrml::test
