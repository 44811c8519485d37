/*
 * Drives the pointing device sensors with presses, drags and releases, then checks the events they
 * send, in order, and the values left in their fields. The fixture's sensor() creates the node,
 * hooks a recorder and an activation counter to it and keeps it in owner; the other helpers act on
 * owner, so sensor() has to come first. Tests that go through several sensors detach and clear the
 * shared recorder between them. The angle limiter of the cylinder is also called directly and
 * compared with a simple loop version.
 */
#include "EventRecorder.h"
#include "NodeRuntimeFixture.h"

#include "base/Matrix4D.h"
#include "docmodel/GenAttrListener.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenEvent.h"
#include "noderuntime/PointingSensorData.h"
#include "render/EnvironmentNodes.h"
#include "runtime/Locale.h"

#include <cmath>
#include <numbers>

namespace vrml::test {
namespace {

using Strings = std::vector<std::wstring>;
using qwk::Point3D;

constexpr double kPi = std::numbers::pi;

// Counts the "sensorActivated" raises of a Locale.
class ActivationLog : public qwk::GenAttrListener {
  public:
    explicit ActivationLog(Locale& locale) { attachToAttr(&locale, L"sensorActivated"); }
    // Detaching here keeps the Locale from raising events into a log that no longer exists.
    ~ActivationLog() override { detachAll(); }
    void handleAttrEvent(const qwk::GenAttrEvent&) override { ++raised; }
    std::wstring listenerName() const override { return L"ActivationLog"; }

    int raised = 0;
};

// Needed because a default-constructed Matrix4D is not the identity; points sent through it would
// not keep their coordinates.
qwk::Matrix4D identity()
{
    qwk::Matrix4D m;
    m.setIdentity();
    return m;
}

class PointingSensor : public NodeRuntimeTest {
  protected:
    void TearDown() override
    {
        // Both listeners are let go while the node and the Locale they listen to still exist.
        recorder.detach();
        activations.reset();
        NodeRuntimeTest::TearDown();
    }
    // A sensor whose fields (all of them) are recorded, in a running world
    // unless asked otherwise.
    PNode* sensor(const std::wstring& type,
                  std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> fields = {},
                  bool running = true)
    {
        if (running)
            run();
        owner = node(type, fields);
        // Attached only after the fields have been given their initial values, so those do not
        // show up in the log.
        recorder.watch(owner);
        // A new counter for each sensor, so raised starts again from zero.
        activations = std::make_unique<ActivationLog>(*locale);
        return owner;
    }
    // The matrix m takes the hit point into the sensor's own coordinates. The times are fixed at 1
    // for a press, 1.5 for a drag and 2 for a release, so a time in the log tells which call it
    // came from.
    void press(const Point3D& hit, bool over = true, const qwk::Matrix4D& m = identity())
    {
        owner->pointerSensorEvent(1.0, over, true, hit, Point3D(), Point3D(), m);
    }
    void release(const Point3D& hit, bool over = true, const qwk::Matrix4D& m = identity())
    {
        owner->pointerSensorEvent(2.0, over, false, hit, Point3D(), Point3D(), m);
    }
    void drag(const Point3D& from, const Point3D& to, bool over = true, const qwk::Matrix4D& m = identity())
    {
        // A drag passes the two ends of a ray instead of a hit point; the sensor works out the
        // tracked point itself.
        owner->pointerSensorMove(1.5, over, from, to, m);
    }
    void send(const wchar_t* name, const wchar_t* text)
    {
        // Takes the type from the field behind the event, so both "set_enabled" and "enabled"
        // work. The name must belong to a field of owner.
        qwk::GenValue value(owner->getField(qwk::stripEventAffixes(name))->type());
        ASSERT_TRUE(value.fromString(text));
        owner->receiveEvent(name, value, nullptr);
    }
    qwk::Rotation3D rotation() const { return owner->getField(L"rotation")->value().getRotation(); }
    Point3D vec3(const wchar_t* name) const { return owner->getField(name)->value().getPoint3D(); }

    PNode* owner = nullptr;
    EventRecorder recorder;
    std::unique_ptr<ActivationLog> activations;
};

void expectNear(const Point3D& actual, const Point3D& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST_F(PointingSensor, StoppedWorldOrDisabledSensorIgnoresButtonsAndDrags)
{
    for (const wchar_t* type : {L"TouchSensor", L"PlaneSensor", L"CylinderSensor", L"SphereSensor"}) {
        // Each pass breaks one condition only: first an enabled sensor in a stopped world, then a
        // disabled sensor in a running one.
        for (const bool running : {false, true}) {
            SCOPED_TRACE(std::wstring(type) + (running ? L" disabled" : L" stopped world"));
            // The second pass leaves the world running, so it has to be stopped again for the next
            // type.
            world()->running = false;
            sensor(type, {{L"enabled", running ? L"false" : L"true"}}, running);
            press(Point3D(0.0, 0.0, 1.0));
            // A TouchSensor has no drag; its hover changes are not guarded.
            if (std::wstring(type) != L"TouchSensor")
                drag(Point3D(0.0, 0.0, 5.0), Point3D(0.0, 0.0, -5.0));
            release(Point3D(0.0, 0.0, 1.0));
            EXPECT_TRUE(recorder.log.empty());
            EXPECT_EQ(activations->raised, 0);
            recorder.detach();
            recorder.clear();
        }
    }
}

TEST_F(PointingSensor, PressOnAnActiveSensorOnlyRaisesActivation)
{
    for (const wchar_t* type : {L"TouchSensor", L"PlaneSensor", L"CylinderSensor", L"SphereSensor"}) {
        SCOPED_TRACE(std::wstring(type));
        sensor(type);
        press(Point3D(0.0, 0.0, 1.0));
        EXPECT_TRUE(owner->getField(L"isActive")->value().getBool());
        EXPECT_EQ(activations->raised, 1);
        // From here the log holds the second press only. isActive is already true and is not sent
        // again, while the activation count still goes up.
        recorder.clear();
        press(Point3D(0.0, 0.0, 1.0));
        // A TouchSensor reports where the pointer is over it at every button event.
        const Strings expected =
            std::wstring(type) == L"TouchSensor" ? Strings{L"hitPoint 0 0 1"} : Strings{};
        EXPECT_EQ(recorder.log, expected);
        EXPECT_EQ(activations->raised, 2);
        recorder.detach();
        recorder.clear();
    }
}

TEST_F(PointingSensor, TouchReleaseOverSendsTimeThenInactiveThenHitPoint)
{
    sensor(L"TouchSensor");
    qwk::Matrix4D toLocal = identity();
    // Shifts z by -1 on the way to local coordinates, so a hit at 1 2 3 is reported as 1 2 2.
    toLocal.setTranslation(Point3D(0.0, 0.0, -1.0));
    press(Point3D(1.0, 2.0, 3.0), true, toLocal);
    EXPECT_EQ(recorder.log, (Strings{L"isOver true", L"isActive true", L"hitPoint 1 2 2"}));
    recorder.clear();
    release(Point3D(1.0, 2.0, 4.0), true, toLocal);
    // The time sent is that of the release, and it goes out before isActive turns false.
    EXPECT_EQ(recorder.log, (Strings{L"touchTime 2", L"isActive false", L"hitPoint 1 2 3"}));

    recorder.clear();
    press(Point3D(1.0, 2.0, 3.0), true, toLocal);
    recorder.clear();
    // With the pointer off the geometry there is neither a touchTime nor a hitPoint, but the
    // sensor still becomes inactive.
    release(Point3D(1.0, 2.0, 3.0), false, toLocal);
    EXPECT_EQ(recorder.log, (Strings{L"isOver false", L"isActive false"})) << "released off the geometry";
}

TEST_F(PointingSensor, PlaneTranslationLimitsPerAxis)
{
    // Each axis is limited on its own. Equal limits pin it, as x in the first row, min below max
    // clamps it, as y there from 3 to 1, and min above max leaves it free, as in the third row.
    struct Case {
        const wchar_t* min;
        const wchar_t* max;
        Point3D rayFrom;
        Point3D translation;
    } cases[] = {
        {L"0 -1", L"0 1", {2.0, 3.0, 10.0}, {0.0, 1.0, 0.0}},    // along y only, clamped
        {L"0 -1", L"0 1", {2.0, -0.5, 10.0}, {0.0, -0.5, 0.0}},  // inside the range
        {L"0 0", L"-1 -1", {2.0, 3.0, 10.0}, {2.0, 3.0, 0.0}},   // free on both axes
        {L"-1 -1", L"1 1", {-4.0, 0.5, 10.0}, {-1.0, 0.5, 0.0}}, // clamped on x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.min) + L" / " + c.max);
        sensor(L"PlaneSensor", {{L"minPosition", c.min}, {L"maxPosition", c.max}});
        press(Point3D(0.0, 0.0, 0.0));
        drag(c.rayFrom, Point3D(c.rayFrom.x, c.rayFrom.y, -10.0));
        // trackPoint is the plain meeting point of ray and plane; the limits apply to translation
        // only.
        expectNear(vec3(L"trackPoint"), Point3D(c.rayFrom.x, c.rayFrom.y, 0.0));
        expectNear(vec3(L"translation"), c.translation);
        recorder.detach();
        recorder.clear();
    }
}

TEST_F(PointingSensor, PlaneDragStartsFromTheOffsetAndSkipsADivisionByAFlatRay)
{
    sensor(L"PlaneSensor", {{L"offset", L"1 1 0"}});
    press(Point3D(0.0, 0.0, 0.0));
    // A ray parallel to the sensor's plane: the plane distance is used undivided.
    drag(Point3D(0.0, 0.0, 2.0), Point3D(1.0, 0.0, 2.0));
    // The ray starts 2 above the plane and runs along x, so the parameter is -2 and the point 0 0
    // 2 moves to -2 0 2. Adding the offset 1 1 0 gives the translation -1 1 2.
    expectNear(vec3(L"trackPoint"), Point3D(-2.0, 0.0, 2.0));
    expectNear(vec3(L"translation"), Point3D(-1.0, 1.0, 2.0));
}

TEST_F(PointingSensor, DisablingDuringADragEndsItWithoutAutoOffset)
{
    sensor(L"PlaneSensor");
    press(Point3D(0.0, 0.0, 0.0));
    drag(Point3D(2.0, 3.0, 10.0), Point3D(2.0, 3.0, -10.0));
    recorder.clear();
    send(L"set_enabled", L"false");
    // The drag is ended before the field itself changes, so isActive comes first.
    EXPECT_EQ(recorder.log, (Strings{L"isActive false", L"enabled false"}));
    recorder.clear();
    // The sensor is no longer active, so this release has nothing to end and leaves the offset as
    // it was.
    release(Point3D(0.0, 0.0, 0.0));
    EXPECT_TRUE(recorder.log.empty());
    expectNear(vec3(L"offset"), Point3D(0.0, 0.0, 0.0));

    // An ordinary release applies autoOffset.
    send(L"enabled", L"true");
    press(Point3D(0.0, 0.0, 0.0));
    drag(Point3D(2.0, 3.0, 10.0), Point3D(2.0, 3.0, -10.0));
    release(Point3D(0.0, 0.0, 0.0));
    // The last translation, 2 3 0, becomes the offset from which the next drag would start.
    expectNear(vec3(L"offset"), Point3D(2.0, 3.0, 0.0));
}

TEST_F(PointingSensor, CylinderPressedNearTheAxisStaysInDiskMode)
{
    sensor(L"CylinderSensor");
    // The hit lies 0.1 from the axis at height 1, an angle of about 0.1 radians to the y axis,
    // small enough for disk mode.
    press(Point3D(0.1, 1.0, 0.0));
    auto* data = dynamic_cast<CylinderSensorData*>(owner->getPrivData());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->diskMode);
    // A ray along the axis meets the disk's plane y = 1; the cylinder it would miss.
    for (const double z : {0.1, 5.0}) {
        drag(Point3D(0.0, 5.0, z), Point3D(0.0, -5.0, z));
        expectNear(vec3(L"trackPoint"), Point3D(0.0, 1.0, z));
        EXPECT_TRUE(data->diskMode);
    }
    const qwk::Rotation3D r = rotation();
    // The product of axis and angle is compared because a turn about -y equals the opposite turn
    // about y.
    EXPECT_NEAR(r.axis.y * r.angle, -kPi / 2.0, 1e-9) << "x turned onto z about y";
}

TEST_F(PointingSensor, CylinderSideDragTurnsAboutYAndIgnoresAnAxialRay)
{
    sensor(L"CylinderSensor");
    // This hit is at a right angle to the axis, so the side of the cylinder is used, with the
    // hit's distance from the axis as radius.
    press(Point3D(1.0, 0.0, 0.0));
    auto* data = dynamic_cast<CylinderSensorData*>(owner->getPrivData());
    EXPECT_FALSE(data->diskMode);
    EXPECT_DOUBLE_EQ(data->radius, 1.0);
    drag(Point3D(0.0, 0.0, 5.0), Point3D(0.0, 0.0, -5.0));
    // The ray crosses the cylinder at z = 1 and z = -1; the crossing nearer to its start is taken.
    expectNear(vec3(L"trackPoint"), Point3D(0.0, 0.0, 1.0));
    const qwk::Rotation3D r = rotation();
    EXPECT_GE(r.axis.y, 0.0);
    EXPECT_NEAR(r.axis.y * r.angle, -kPi / 2.0, 1e-9);

    recorder.clear();
    // The pointer is also reported as off the geometry here, yet not even isOver is sent.
    drag(Point3D(0.5, 5.0, 0.5), Point3D(0.5, -5.0, 0.5), false);
    EXPECT_TRUE(recorder.log.empty()) << "a ray parallel to the axis sends nothing";
}

// The turn-by-turn form of the angle limits, as a reference for ordinary limits.
double limitByLoops(double a, double min, double max)
{
    if (min > max)
        return a;
    // A turn is added only if the result does not pass max. For -0.1 in 0 to pi/2 it would, so the
    // angle stays and the final clamp makes it 0.
    while (a < min && a + 2.0 * kPi <= max)
        a += 2.0 * kPi;
    // Goes down to the lowest equivalent angle that is not below min, even if the angle was
    // already within the limits.
    while (a > min && a - 2.0 * kPi >= min)
        a -= 2.0 * kPi;
    return std::min(std::max(a, min), max);
}

TEST_F(PointingSensor, CylinderAngleLimits)
{
    struct Case {
        double angle, min, max, expected;
    } cases[] = {
        {-0.1, 0.0, kPi / 2.0, 0.0},            // a turn up would pass the maximum
        {2.0 * kPi + 0.1, 0.0, kPi / 2.0, 0.1}, // a turn down
        {-20.0, 0.0, 100.0, -20.0 + 8.0 * kPi}, // turns up to the first angle above the minimum
        {1.0, 2.0, 1.0, 1.0},                   // min > max: free
        {3.0, 1.0, 1.0, 1.0},                   // one allowed angle
    };
    for (const Case& c : cases)
        EXPECT_NEAR(limitCylinderAngle(c.angle, c.min, c.max), c.expected, 1e-12) << c.angle;

    // The grid mixes ranges narrower and wider than a full turn with pairs where min exceeds max,
    // so each branch of the reference is used.
    for (const double min : {-7.0, -1.0, 0.0, 0.5, 3.0})
        for (const double max : {-3.0, 0.0, 1.0, 6.5, 20.0})
            for (double a = -30.0; a <= 30.0; a += 0.37)
                EXPECT_NEAR(limitCylinderAngle(a, min, max), limitByLoops(a, min, max), 1e-9)
                    << a << " in [" << min << ", " << max << "]";

    // Limits far beyond whole turns answer at once, inside the limits.
    for (const auto& [min, max] : {std::pair{-1e300, 1e300}, std::pair{1e299, 1e300}}) {
        // At this size adding 2 pi no longer changes a double, so the loop version would not
        // finish for the second pair. Only the bounds are checked, as no exact angle can be
        // expected.
        const double a = limitCylinderAngle(0.3, min, max);
        EXPECT_GE(a, min);
        EXPECT_LE(a, max);
    }
}

TEST_F(PointingSensor, SphereQuarterTurnAndAMissingRay)
{
    sensor(L"SphereSensor");
    press(Point3D(0.0, 0.0, 1.0));
    drag(Point3D(5.0, 0.0, 0.0), Point3D(-5.0, 0.0, 0.0));
    // The press set a radius of 1, and the ray coming in from x = 5 first meets that sphere at 1 0
    // 0.
    expectNear(vec3(L"trackPoint"), Point3D(1.0, 0.0, 0.0));
    qwk::Rotation3D r = rotation();
    // Only the direction of the axis matters here, so its length is taken out before the
    // comparison.
    r.axis.normalize();
    expectNear(r.axis, Point3D(0.0, 1.0, 0.0));
    EXPECT_NEAR(r.angle, kPi / 2.0, 1e-9);

    recorder.clear();
    // Runs at y = 5, well outside the sphere of radius 1.
    drag(Point3D(5.0, 5.0, 0.0), Point3D(-5.0, 5.0, 0.0), false);
    EXPECT_TRUE(recorder.log.empty()) << "a ray that misses sends nothing, not even isOver";
}

TEST_F(PointingSensor, EnabledQueryAndRenderFlag)
{
    EXPECT_FALSE(node(L"Anchor")->isPointingSensorEnabled());
    // A sensor that is not a pointing device answers false too.
    EXPECT_FALSE(node(L"ProximitySensor")->isPointingSensorEnabled());
    PNode* touch = sensor(L"TouchSensor");
    EXPECT_TRUE(touch->isPointingSensorEnabled());
    auto* rn = dynamic_cast<RnNonAnchorPointingDeviceSensor*>(touch->renderNode());
    ASSERT_NE(rn, nullptr);
    auto* data = dynamic_cast<TouchSensorData*>(touch->getPrivData());
    // The render node is brought up to date by this call, so it is repeated after enabled changes.
    data->updateRenderNode(rn);
    EXPECT_TRUE(rn->enabled);
    send(L"set_enabled", L"false");
    EXPECT_FALSE(touch->isPointingSensorEnabled());
    data->updateRenderNode(rn);
    EXPECT_FALSE(rn->enabled);
    // Switching the flag leaves no change mark on the render node.
    EXPECT_EQ(rn->changeFlags, 0);
}

} // namespace
} // namespace vrml::test
