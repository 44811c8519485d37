/*
 * Drives time sensors by calling tick with chosen times, so no real clock is involved and the
 * results are exact. One test follows a fraction along two routes, from sensor to interpolator to
 * Transform; the other sends an event to a prototype instance and looks for its effect in the
 * sensor of the instance's body.
 */
#include "NodeRuntimeFixture.h"

#include "base/Points.h"
#include "docmodel/GenElem.h"
#include "noderuntime/TimeSensorData.h"
#include "runtime/FieldEvent.h"
#include "runtime/PNodeDef.h"
#include "runtime/PScope.h"

namespace vrml::test {
namespace {

using AnimationChain = NodeRuntimeTest;

TEST_F(AnimationChain, TimeSensorDrivesATransformThroughAnInterpolator)
{
    run();
    PNode* timer =
        node(L"TimeSensor",
             {{L"cycleInterval", L"4"}, {L"startTime", L"10"}, {L"stopTime", L"16"}, {L"loop", L"true"}});
    PNode* mover = node(L"PositionInterpolator", {{L"key", L"0 1"}, {L"keyValue", L"0 0 0, 8 0 0"}});
    PNode* target = node(L"Transform");
    ASSERT_TRUE(top()->addRoute(timer, L"fraction_changed", mover, L"set_fraction"));
    ASSERT_TRUE(top()->addRoute(mover, L"value_changed", target, L"set_translation"));
    auto* data = static_cast<TimeSensorData*>(timer->getPrivData());
    // Reads the field anew at each call, so it shows what the routes delivered during the latest
    // tick.
    auto translation = [&] { return target->getField(L"translation")->value().getPoint3D().x; };

    data->tick(10.0, world());
    EXPECT_EQ(translation(), 0.0);
    data->tick(11.0, world());
    EXPECT_DOUBLE_EQ(translation(), 2.0) << "a quarter of the cycle";
    // The tick comes after stopTime, so the fraction is taken at 16: (16 - 10) / 4 = 1.5 cycles, a
    // fraction of 0.5 and an x of 4. Taken at 17 it would be 0.75 and give 6.
    data->tick(17.0, world());
    EXPECT_FALSE(data->active);
    EXPECT_DOUBLE_EQ(translation(), 4.0) << "the last step reports the stop time, half a cycle";
    data->tick(18.0, world());
    EXPECT_DOUBLE_EQ(translation(), 4.0) << "the value stays after the stop";
}

TEST_F(AnimationChain, EventsToAnInstanceReachTheTimeSensorOfItsBody)
{
    run();
    qwk::GenElem declaration;
    top()->addNodeDef(new PNodeDef(0, L"Timer", nullptr, &declaration, false));
    PNode* instance = top()->createNode(L"Timer");
    // The interface field the event addresses: a node takes no input on a
    // field it does not have.
    instance->fields().addField(7, qwk::kTypeSFTime, L"startTime", instance);
    PNode* body = instance->ensureBodyScope()->createNode(L"TimeSensor");
    auto* data = dynamic_cast<TimeSensorData*>(instance->getPrivData());
    ASSERT_NE(data, nullptr);
    // The instance hands out the private data of its body's sensor, so ticking data below ticks
    // the body node.
    ASSERT_EQ(data, body->getPrivData());

    qwk::GenValue start(qwk::kTypeSFTime);
    start.setDouble(5.0);
    FieldEvent incoming(nullptr);
    incoming.timeStamp = 4.0;
    // The event carries 5.0 as its value but 4.0 as its time stamp. The value goes to the body's
    // startTime and the stamp to lastStepTime, so the sensor still waits at 4.5 and becomes active
    // at exactly 5.0.
    instance->receiveEvent(L"set_startTime", start, &incoming);
    EXPECT_EQ(body->getField(L"startTime")->value().getDouble(), 5.0);
    EXPECT_EQ(data->lastStepTime, 4.0);
    data->tick(4.5, world());
    EXPECT_FALSE(data->active);
    data->tick(5.0, world());
    EXPECT_TRUE(data->active);
}

} // namespace
} // namespace vrml::test
