// The lights' render updates: values handed over, the radius switch, and
// which updates settle, through the render updater of a world with a view.
#include "../runtime/WorldFixture.h"

#include "noderuntime/LightData.h"
#include "render/EnvironmentNodes.h"

namespace vrml::test {
namespace {

using LightData = ViewWorldTest;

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
    EXPECT_TRUE(static_cast<RnDirLight*>(rn(L"D"))->on);
}

TEST_F(LightData, TheRenderUpdateHandsOverEveryValue)
{
    build("DEF D DirectionalLight { intensity 0.5 ambientIntensity 0.25 color 1 0 0 direction 0 -1 0 }\n"
          "DEF P PointLight { location 1 2 3 attenuation 1 0.5 0 radius 50 intensity 0.75 }\n"
          "DEF S SpotLight { location 0 4 0 direction 0 -1 0 }\n");
    fullUpdate();
    auto* directional = static_cast<RnDirLight*>(rn(L"D"));
    EXPECT_EQ(directional->intensity, 0.5);
    EXPECT_EQ(directional->ambientIntensity, 0.25);
    EXPECT_EQ(directional->color.r, 1.0f);
    EXPECT_EQ(directional->direction.y, -1.0);
    EXPECT_EQ(directional->changeFlags, 0u);

    auto* point = static_cast<RnPointLight*>(rn(L"P"));
    EXPECT_TRUE(point->on);
    EXPECT_EQ(point->location.z, 3.0);
    EXPECT_EQ(point->attenuation.y, 0.5);
    EXPECT_EQ(point->radius, 50.0);
    EXPECT_EQ(point->intensity, 0.75);

    // The catalogue's defaults pass through in radians, unchanged.
    auto* spot = static_cast<RnSpotLight*>(rn(L"S"));
    EXPECT_EQ(spot->beamWidth, 1.5707963705062866);
    EXPECT_EQ(spot->cutOffAngle, 0.7853981852531433);
    EXPECT_EQ(spot->location.y, 4.0);
    EXPECT_EQ(spot->radius, 100.0);

    // Point and spot lights never settle: their flags stay for the next pass.
    EXPECT_NE(point->changeFlags, 0u);
    EXPECT_NE(spot->changeFlags, 0u);
}

} // namespace
} // namespace vrml::test
