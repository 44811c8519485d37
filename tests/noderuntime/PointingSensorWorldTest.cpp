/*
 * Drives pointing sensors in a world built from VRML text and checks what they leave behind. One
 * test sends a press and a move straight to a CylinderSensor and reads the resulting rotation
 * field. The other goes through the view's updater and compares the enabled field with the flag
 * held by the render node.
 */
#include "../runtime/WorldFixture.h"

#include "base/Matrix4D.h"
#include "render/EnvironmentNodes.h"
#include "runtime/PWorld.h"

namespace vrml::test {
namespace {

using qwk::Point3D;

using PointingSensorWorld = ViewWorldTest;

TEST_F(PointingSensorWorld, HugeAngleLimitsFromAFileAnswerAtOnce)
{
    build("DEF A CylinderSensor { minAngle -1e300 maxAngle 1e300 }\n"
          "DEF B CylinderSensor { minAngle 1e299 maxAngle 1e300 }\n");
    locale->currentWorld()->running = true;
    qwk::Matrix4D identity;
    identity.setIdentity();
    for (const wchar_t* name : {L"A", L"B"}) {
        SCOPED_TRACE(std::wstring(name));
        PNode* sensor = named(name);
        ASSERT_NE(sensor, nullptr);
        const double min = field(name, L"minAngle")->value().getDouble();
        const double max = field(name, L"maxAngle")->value().getDouble();
        sensor->pointerSensorEvent(1.0, true, true, Point3D(1.0, 0.0, 0.0), Point3D(), Point3D(), identity);
        sensor->pointerSensorMove(1.1, true, Point3D(0.0, 0.0, 5.0), Point3D(0.0, 0.0, -5.0), identity);
        const double angle = field(name, L"rotation")->value().getRotation().angle;
        // For B an ordinary drag angle of a few radians, or an untouched 0, lies far below 1e299
        // and fails here, so the result must have been brought into the limits.
        EXPECT_GE(angle, min);
        EXPECT_LE(angle, max);
    }
}

TEST_F(PointingSensorWorld, RenderUpdateCopiesTheEnabledFlag)
{
    build("Group { children [ DEF T TouchSensor { enabled FALSE } DEF P PlaneSensor { } ] }\n");
    fullUpdate();
    auto* touch = dynamic_cast<RnNonAnchorPointingDeviceSensor*>(rn(L"T"));
    auto* plane = dynamic_cast<RnNonAnchorPointingDeviceSensor*>(rn(L"P"));
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(plane, nullptr);
    EXPECT_FALSE(touch->enabled);
    EXPECT_TRUE(plane->enabled);
    EXPECT_EQ(touch->changeFlags, 0);

    field(L"T", L"enabled")->setBool(true);
    field(L"P", L"enabled")->setBool(false);
    // The render nodes are marked by hand before the poll, so the test covers the copy made by the
    // rebuild and not how a field write reaches them.
    touch->setChanged(kChangedValues);
    plane->setChanged(kChangedValues);
    updater().pollLayerChanges();
    updater().rebuildLayers();
    EXPECT_TRUE(touch->enabled);
    EXPECT_FALSE(plane->enabled);
    EXPECT_EQ(plane->changeFlags, 0);
}

} // namespace
} // namespace vrml::test
