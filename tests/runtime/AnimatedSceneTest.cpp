// Animation end to end: scenes in classic text, built into a world and
// stepped by the Locale on a clock the test moves by hand.
#include "HandClock.h"
#include "WorldFixture.h"

#include "base/Points.h"
#include "runtime/FieldEvent.h"

#include <optional>

namespace vrml::test {
namespace {

// Counts the events a field sends.
class CountEvents : public FieldEventListener {
  public:
    CountEvents(PField* field, int& count) : field_(field), count_(count) { field_->addListener(this); }
    ~CountEvents() override { field_->removeListener(this); }
    void fieldChanged(FieldEvent&) override { ++count_; }
    const wchar_t* listenerName() const override { return L"CountEvents"; }

  private:
    PField* field_;
    int& count_;
};

class AnimatedScene : public WorldTest {
  protected:
    // Installed after the fixture's fixed clock, which it replaces.
    void SetUp() override
    {
        WorldTest::SetUp();
        clock.emplace();
        preview();
    }
    // Builds the scene into the preview world and starts it, as Play does.
    void play(const std::string& scene)
    {
        build(scene);
        locale->start();
    }
    // Moves the clock to t and takes one step of the current world.
    void stepAt(double t)
    {
        clock->setTo(t);
        locale->step();
    }
    double x(const wchar_t* node) { return field(node, L"translation")->value().getPoint3D().x; }

    std::optional<HandClock> clock;
};

TEST_F(AnimatedScene, ATimeSensorMovesATransformThroughAnInterpolator)
{
    play("DEF Clock TimeSensor { startTime 10 stopTime 16 cycleInterval 4 loop TRUE }\n"
         "DEF Mover PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0, 8 0 0 ] }\n"
         "DEF Box Transform { }\n"
         "ROUTE Clock.fraction_changed TO Mover.set_fraction\n"
         "ROUTE Mover.value_changed TO Box.set_translation\n");
    stepAt(9.5);
    EXPECT_FALSE(field(L"Clock", L"isActive")->value().getBool()) << "before its start";
    stepAt(10.0);
    EXPECT_TRUE(field(L"Clock", L"isActive")->value().getBool());
    EXPECT_EQ(x(L"Box"), 0.0);
    stepAt(11.0);
    EXPECT_DOUBLE_EQ(x(L"Box"), 2.0) << "a quarter of the cycle";
    stepAt(16.5);
    EXPECT_FALSE(field(L"Clock", L"isActive")->value().getBool());
    EXPECT_DOUBLE_EQ(field(L"Clock", L"time")->value().getDouble(), 16.0)
        << "the last step reports the stop time";
    EXPECT_DOUBLE_EQ(x(L"Box"), 4.0) << "half a cycle at the stop time";
    stepAt(18.0);
    EXPECT_DOUBLE_EQ(x(L"Box"), 4.0) << "the value stays after the stop";
}

TEST_F(AnimatedScene, ARouteIntoAnInstanceDrivesTheTimeSensorOfItsBody)
{
    // Kick's first step sends its cycleTime into the instance's startTime,
    // which the IS link hands to the body's TimeSensor.
    play("PROTO Timer [ exposedField SFTime startTime 0 exposedField SFTime cycleInterval 1\n"
         "              eventOut SFFloat fraction_changed ] {\n"
         "  TimeSensor { startTime IS startTime cycleInterval IS cycleInterval\n"
         "               fraction_changed IS fraction_changed }\n"
         "}\n"
         "DEF Kick TimeSensor { loop TRUE cycleInterval 100 }\n"
         "DEF Clock Timer { cycleInterval 4 }\n"
         "DEF Mover PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0, 8 0 0 ] }\n"
         "DEF Box Transform { }\n"
         "ROUTE Kick.cycleTime TO Clock.set_startTime\n"
         "ROUTE Clock.fraction_changed TO Mover.set_fraction\n"
         "ROUTE Mover.value_changed TO Box.set_translation\n");
    PNode* body = named(L"Clock")->protoBodyRoot();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->typeName(), L"TimeSensor");
    int fractionsSent = 0;
    CountEvents fractions(body->getField(L"fraction"), fractionsSent);

    stepAt(10.0);
    EXPECT_DOUBLE_EQ(body->getField(L"startTime")->value().getDouble(), 10.0) << "through the IS link";
    stepAt(10.0);
    EXPECT_TRUE(body->getField(L"isActive")->value().getBool());
    fractionsSent = 0;
    stepAt(11.0);
    EXPECT_DOUBLE_EQ(x(L"Box"), 2.0) << "a quarter of the body's cycle, sent out through the instance";
    EXPECT_EQ(fractionsSent, 1)
        << "the instance and its body are both filed as time sensors; one tick a step";
}

} // namespace
} // namespace vrml::test
