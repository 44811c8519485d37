// The lights' render updates: values handed over, the radius switch, and
// which updates settle, through the render updater of a world with a view.
#include "../runtime/WorldFixture.h"

#include "noderuntime/LightData.h"
#include "render/EnvironmentNodes.h"

namespace vrml::test {
namespace {

using LightData = ViewWorldTest;

// The render node's switch combines two fields: the light is lit only when on is true and the
// radius is above zero. With on true and radius 0 it must therefore read false.
TEST_F(LightData, ARadiusThatReachesNothingSwitchesTheLightOff)
{
    build("DEF P PointLight { } DEF S SpotLight { } DEF D DirectionalLight { }\n");
    const struct {
        const wchar_t* on;
        const wchar_t* radius;
        bool lit;
    } cases[] = {
        {L"true", L"5", true}, {L"true", L"0", false}, {L"true", L"-1", false}, {L"false", L"5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.on) + L" radius " + c.radius);
        for (const wchar_t* name : {L"P", L"S"}) {
            PNode* light = named(name);
            qwk::GenValue on(qwk::kTypeSFBool);
            ASSERT_TRUE(on.fromString(c.on));
            // Assigns the field directly and then calls the update by hand, so each row is judged
            // without a render pass. The same two lights serve all rows, and both fields are set
            // anew each time.
            light->getField(L"on")->assignValue(on, nullptr, false);
            qwk::GenValue radius(qwk::kTypeSFFloat);
            ASSERT_TRUE(radius.fromString(c.radius));
            light->getField(L"radius")->assignValue(radius, nullptr, false);
            dynamic_cast<X3DSceneLightData*>(light->getPrivData())->updateRenderNode(light->renderNode());
            EXPECT_EQ(static_cast<RnSceneLight*>(light->renderNode())->on, c.lit) << name;
        }
    }
    // A directional light has no radius to test.
    dynamic_cast<DirectionalLightData*>(named(L"D")->getPrivData())->updateRenderNode(rn(L"D"));
    // Its scene text sets nothing, so the light is on by default, and the update must pass that
    // through.
    EXPECT_TRUE(static_cast<RnDirLight*>(rn(L"D"))->on);
}

TEST_F(LightData, TheRenderUpdateHandsOverEveryValue)
{
    // The numbers within a light differ from one another, so values handed to the wrong member
    // would be noticed. Fractions such as 0.375 and 0.625 are exact in binary, which allows
    // comparison without a tolerance.
    build("DEF D DirectionalLight { ambientIntensity 0.25 intensity 0.5 color 1 0 0 direction 0 -1 0 }\n"
          "DEF P PointLight { ambientIntensity 0.125 attenuation 1 0.5 0 color 0 1 0 intensity 0.75\n"
          "  location 1 2 3 radius 50 }\n"
          "DEF S SpotLight { ambientIntensity 0.375 attenuation 0 1 0.25 beamWidth 0.5 color 0 0 1\n"
          "  cutOffAngle 1 direction 0 -1 0 intensity 0.625 location 0 4 0 radius 20 }\n"
          "DEF DEFAULT SpotLight { }\n");
    fullUpdate();
    auto* directional = static_cast<RnDirLight*>(rn(L"D"));
    // The cast picks out the part of the render node that holds the light's values, so the
    // comparison leaves out node state such as the change flags.
    EXPECT_EQ(static_cast<const DirLightValues&>(*directional),
              (DirLightValues{
                  .ambientIntensity = 0.25, .intensity = 0.5, .color = {1, 0, 0}, .direction = {0, -1, 0}}));
    // The directional light does settle in the update, unlike the point and spot lights checked at
    // the end.
    EXPECT_EQ(directional->changeFlags, 0u);

    auto* point = static_cast<RnPointLight*>(rn(L"P"));
    EXPECT_TRUE(point->on);
    const PointLightValues pointValues{.ambientIntensity = 0.125,
                                       .attenuation = {1, 0.5, 0},
                                       .color = {0, 1, 0},
                                       .intensity = 0.75,
                                       .location = {1, 2, 3},
                                       .radius = 50};
    EXPECT_EQ(static_cast<const PointLightValues&>(*point), pointValues);

    auto* spot = static_cast<RnSpotLight*>(rn(L"S"));
    const SpotLightValues spotValues{.ambientIntensity = 0.375,
                                     .attenuation = {0, 1, 0.25},
                                     .beamWidth = 0.5,
                                     .color = {0, 0, 1},
                                     .cutOffAngle = 1,
                                     .direction = {0, -1, 0},
                                     .intensity = 0.625,
                                     .location = {0, 4, 0},
                                     .radius = 20};
    EXPECT_EQ(static_cast<const SpotLightValues&>(*spot), spotValues);

    // The catalogue's defaults pass through in radians, unchanged.
    auto* defaults = static_cast<RnSpotLight*>(rn(L"DEFAULT"));
    // These are pi/2 and pi/4 rounded to single precision and then widened to double, which is why
    // they differ from the double constants after the seventh decimal. Comparing with the double
    // values of pi/2 and pi/4 would fail.
    EXPECT_EQ(defaults->beamWidth, 1.5707963705062866);
    EXPECT_EQ(defaults->cutOffAngle, 0.7853981852531433);
    EXPECT_EQ(defaults->radius, 100.0);

    // Point and spot lights never settle: their flags stay for the next pass.
    EXPECT_NE(point->changeFlags, 0u);
    // Clearing these flags in the update would break the rule that both kinds are handled again in
    // every pass.
    EXPECT_NE(spot->changeFlags, 0u);
}

} // namespace
} // namespace vrml::test
