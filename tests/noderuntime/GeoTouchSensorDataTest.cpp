// GeoTouchSensor: hover reported through isOver, button events and input
// events without effect, and its enabled flag for the render node and picking.
#include "../runtime/WorldFixture.h"
#include "EventRecorder.h"

#include "base/Matrix4D.h"
#include "render/EnvironmentNodes.h"
#include "runtime/PWorld.h"

namespace vrml::test {
namespace {

using qwk::Point3D;

class GeoTouchSensor : public ViewWorldTest {
  protected:
    // The world is marked as running directly, without starting the locale, so the tests can call
    // the sensor with times of their own choosing. The identity matrix is passed wherever a
    // pointer call wants a transform.
    void SetUp() override
    {
        ViewWorldTest::SetUp();
        buildX3D("DEF T GeoTouchSensor { }\n");
        locale->currentWorld()->running = true;
        sensor = named(L"T");
        ASSERT_NE(sensor, nullptr);
        identity.setIdentity();
    }
    PNode* sensor = nullptr;
    qwk::Matrix4D identity;
};

TEST_F(GeoTouchSensor, HoverIsReportedOnAChangeAndButtonsDoNothing)
{
    EventRecorder outputs;
    outputs.watch(sensor);
    sensor->pointerSensorMove(1.0, true, Point3D(0, 0, 5), Point3D(0, 0, -5), identity);
    // The second move is still over the sensor and only the time differs, so it adds no entry:
    // isOver is sent when the state flips, not on each move.
    sensor->pointerSensorMove(1.1, true, Point3D(0, 0, 5), Point3D(0, 0, -5), identity);
    EXPECT_EQ(outputs.log, std::vector<std::wstring>{L"isOver true"});

    outputs.clear();
    // The two calls differ in their third argument, so both button states are covered. The log was
    // cleared first and must stay empty.
    sensor->pointerSensorEvent(1.2, true, true, Point3D(1, 2, 3), Point3D(), Point3D(), identity);
    sensor->pointerSensorEvent(1.3, true, false, Point3D(1, 2, 3), Point3D(), Point3D(), identity);
    EXPECT_TRUE(outputs.log.empty());

    sensor->pointerSensorMove(1.4, false, Point3D(0, 0, 5), Point3D(0, 0, -5), identity);
    EXPECT_EQ(outputs.log, std::vector<std::wstring>{L"isOver false"});
}

TEST_F(GeoTouchSensor, InputEventsAreDropped)
{
    qwk::GenValue off(qwk::kTypeSFBool);
    off.setBool(false);
    // The event asks for false, yet both the field and the picking flag stay true. Disabling the
    // sensor takes a direct write to the field, as the next test does.
    sensor->receiveEvent(L"set_enabled", off, nullptr);
    EXPECT_TRUE(field(L"T", L"enabled")->value().getBool());
    EXPECT_TRUE(sensor->isPointingSensorEnabled());
}

TEST_F(GeoTouchSensor, TheRenderUpdateCopiesEnabledWhichPickingReads)
{
    fullUpdate();
    auto* render = dynamic_cast<RnNonAnchorPointingDeviceSensor*>(rn(L"T"));
    ASSERT_NE(render, nullptr);
    EXPECT_TRUE(render->enabled);

    field(L"T", L"enabled")->setBool(false);
    // The render node is marked as changed by hand. The poll and the rebuild then copy the field
    // into its enabled flag and clear the change flags.
    render->setChanged(kChangedValues);
    updater().pollLayerChanges();
    updater().rebuildLayers();
    EXPECT_FALSE(render->enabled);
    EXPECT_EQ(render->changeFlags, 0u);
    EXPECT_FALSE(sensor->isPointingSensorEnabled());
    // A disabled sensor hears no pointer at all.
    EventRecorder outputs;
    outputs.watch(sensor, {L"isOver"});
    // This move would report isOver on an enabled sensor that was not hovered before, so the empty
    // log comes from the disabled state.
    sensor->pointerSensorMove(2.0, true, Point3D(0, 0, 5), Point3D(0, 0, -5), identity);
    EXPECT_TRUE(outputs.log.empty());
}

} // namespace
} // namespace vrml::test
