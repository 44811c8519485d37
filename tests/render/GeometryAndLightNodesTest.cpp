/*
 * Checks render node behaviour without drawing anything: start values, clearing of build flags,
 * font choice, and the flags that lights and backgrounds keep. Each test declares its RenderMan
 * first, so that it outlives the nodes made with new. Nodes are given up through release(), which
 * leaves them waiting in the manager's dump, so their fields can still be read for a while.
 */
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "render/EnvironmentNodes.h"
#include "render/FontMan.h"
#include "render/GeometryNodes.h"
#include "render/GlFont.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnText.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vrml;

TEST(GeometryNodes, NewNodesCarryTheirCodesAndStartValues)
{
    RenderMan man;
    auto* box = new RnBox(nullptr, &man);
    EXPECT_EQ(box->size, qwk::Point3D(0, 0, 0));
    EXPECT_EQ(box->typeCode(), kRnBox);
    EXPECT_EQ(box->kindBits(), kKindGeometry);
    EXPECT_TRUE(box->surface);
    EXPECT_FALSE(box->hasColor);
    EXPECT_TRUE(box->solid);
    EXPECT_TRUE(box->flatShading);
    EXPECT_FALSE(box->drawAsLines);
    box->release();

    // The last constructor argument shows up in surfaceGeometry; the clearing test below passes
    // true instead.
    auto* lines = new RnBGeometry(nullptr, &man, false);
    EXPECT_EQ(lines->typeCode(), kRnBGeometry);
    EXPECT_FALSE(lines->surfaceGeometry);
    lines->release();
}

TEST(GeometryNodes, ClearingAMeshLeavesNothingBuilt)
{
    RenderMan man;
    using Clear = void (RnBGeometry::*)();
    // Both functions go through one member pointer because they must agree on the three flags.
    // Starting from false as well shows that clearing an unbuilt mesh does not switch a flag on.
    for (Clear clear : {&RnBGeometry::clearGeometry, &RnBGeometry::resetGeometry}) {
        for (bool wasBuilt : {false, true}) {
            auto* mesh = new RnBGeometry(nullptr, &man, true);
            mesh->verticesBuilt = wasBuilt;
            mesh->linesBuilt = wasBuilt;
            mesh->trianglesBuilt = wasBuilt;
            (mesh->*clear)();
            EXPECT_FALSE(mesh->verticesBuilt);
            EXPECT_FALSE(mesh->linesBuilt);
            EXPECT_FALSE(mesh->trianglesBuilt);
            mesh->release();
        }
    }
}

TEST(GeometryNodes, TextLinesAndFont)
{
    RenderMan man;
    GlFont* fallback =
        man.fontMan().addFont(std::make_unique<GlFont>(L"Times New Roman", 12, 400, false, 0.01f));
    GlFont* sans = man.fontMan().addFont(std::make_unique<GlFont>(L"Arial", 12, 700, false, 0.01f));
    auto* text = new RnText(nullptr, &man);
    for (int i = 0; i < 3; ++i)
        text->lines.push_back(
            std::make_unique<RnCharLine>(true, 0.0, -i, 1.0, 1.0, std::vector<uint16_t>{'A', 'b'},
                                         std::vector<double>{0, 0}, std::vector<double>{0, 0}));
    text->clearLines();
    EXPECT_TRUE(text->lines.empty());

    text->family.add(L"SANS");
    text->style = L"BOLD";
    // hasFontStyle is still false, so SANS and BOLD are ignored and the regular Times New Roman
    // comes back. getFont also stores its result in text->font. With the flag on, the same call
    // gives Arial at weight 700, so a font stored earlier does not block a new choice.
    EXPECT_EQ(text->getFont(), fallback) << "without a font style";
    EXPECT_EQ(text->font, fallback);
    text->hasFontStyle = true;
    EXPECT_EQ(text->getFont(), sans);
    EXPECT_EQ(text->font, sans);
    text->release();
}

TEST(LightNodes, DisposalSwitchesALightOff)
{
    RenderMan man;
    auto* point = new RnPointLight(nullptr, &man);
    auto* spot = new RnSpotLight(nullptr, &man);
    auto* directional = new RnDirLight(nullptr, &man);
    // The final true switches the light on, which the loop below needs in order to see release()
    // switch it off.
    point->set({0.1, qwk::Point3D(1, 0, 0), qwk::Color3F(1, 1, 1), 1.0, qwk::Point3D(0, 2, 0), 100.0}, true);
    spot->set({0.1, qwk::Point3D(1, 0, 0), 0.5, qwk::Color3F(1, 1, 1), 0.7, qwk::Point3D(0, 0, -1), 1.0,
               qwk::Point3D(0, 2, 0), 100.0},
              true);
    directional->set({0.1, 1.0, qwk::Color3F(1, 1, 1), qwk::Point3D(0, 0, -1)}, true);
    const std::vector<std::pair<RenderNode*, bool*>> lights = {
        {point, &point->on}, {spot, &spot->on}, {directional, &directional->on}};
    for (auto [node, on] : lights) {
        EXPECT_TRUE(*on);
        node->release();
        // Still waiting in the dump, already dark.
        EXPECT_FALSE(*on);
    }
    EXPECT_EQ(point->kindBits(), kKindSceneLight);
    EXPECT_EQ(directional->kindBits(), kKindNonSceneLight);
}

TEST(BackgroundNode, SkyAndGroundColours)
{
    RenderMan man;
    auto* background = new RnBackground(nullptr, &man, 6);
    qwk::DoubleList noAngles;
    qwk::Color3FList oneColor;
    oneColor.add(qwk::Color3F(0, 0, 1));
    qwk::Color3FList noColors;
    // One colour in the second pair of lists is enough for hasColors, even without angles. The
    // next call passes no colours and the flag falls back to false, so it follows the latest call.
    background->setSkyGround(noAngles, noColors, noAngles, oneColor, false);
    EXPECT_TRUE(background->hasColors);
    background->setSkyGround(noAngles, noColors, noAngles, noColors, true);
    EXPECT_FALSE(background->hasColors);
    EXPECT_TRUE(background->hasTextures);
    background->release();
}
