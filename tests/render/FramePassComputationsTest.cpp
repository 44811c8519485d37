/*
 * Checks the calculations of a frame that need no drawing: the LOD level for a distance, a
 * billboard's turn, a viewport's rectangle and a layout's place in its parent. Each test makes
 * nodes without a scene, fills their fields from a table and calls one method with plain numbers.
 * The nodes are created with new and given up through release.
 */
#include "base/Matrix4D.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RenderMan.h"
#include "render/RnLayout.h"

#include "RenderTestNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace vrml;
using rendertest::ProbeNode;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The strings are collected in a StringList first and then packed, as the layout fields take the
// packed type.
qwk::GStringList strings(std::initializer_list<const wchar_t*> items)
{
    qwk::StringList list;
    for (const wchar_t* s : items)
        list.add(s);
    qwk::GStringList packed;
    packed.assign(list);
    return packed;
}

qwk::DoubleList doubles(std::initializer_list<double> items)
{
    qwk::DoubleList list;
    for (double d : items)
        list.add(d);
    return list;
}

// The matrices come out of sines, cosines and an inverse, so they are compared element by element
// within 1e-9 rather than exactly.
void expectMatrixNear(const qwk::Matrix4D& actual, const qwk::Matrix4D& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-9) << "element " << i;
}

qwk::Matrix4D rotationMatrix(const qwk::Point3D& axis, double angle)
{
    qwk::Matrix4D m;
    m.setIdentity();
    m.setRotation(qwk::Rotation3D(axis, angle));
    return m;
}

} // namespace

TEST(LodLevel, ChooseAndActivate)
{
    RenderMan man;
    struct Case {
        std::vector<double> ranges;
        int children;
        double distance;
        int level;
    };
    // A distance equal to a range belongs to the farther level: with ranges 10 and 20, 10 gives
    // level 1. With only two children, 25 would give level 2 but is held at 1. No ranges give
    // level 0, and no children give -1.
    const Case cases[] = {
        {{10, 20}, 3, 5, 0},  {{10, 20}, 3, 15, 1}, {{10, 20}, 3, 25, 2}, {{10, 20}, 3, 10, 1},
        {{10, 20}, 2, 25, 1}, {{}, 3, 50, 0},       {{10, 20}, 0, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.children << " children at " << c.distance);
        auto* lod = new RnLOD(nullptr, &man);
        for (double r : c.ranges)
            lod->range.add(r);
        lod->center = qwk::Point3D(1, 1, 1);
        for (int i = 0; i < c.children; ++i)
            lod->children.append(new ProbeNode(&man));
        // The viewer is moved from the centre along z only, so the distance between them is
        // exactly c.distance.
        EXPECT_EQ(lod->chooseLevel(qwk::Point3D(1, 1, 1 + c.distance)), c.level);
        lod->release();
        man.afterFrame();
    }

    auto* lod = new RnLOD(nullptr, &man);
    lod->levelUsed.add(false);
    lod->levelUsed.add(false);
    // Two flags exist, so -1 and 2 lie just outside both ends. Such a call must return null and
    // leave the flags as they were.
    EXPECT_EQ(lod->activateLevel(-1), nullptr);
    EXPECT_EQ(lod->activateLevel(2), nullptr);
    EXPECT_FALSE(lod->levelUsed.get(0));
    EXPECT_FALSE(lod->levelUsed.get(1));
    // Without a runtime node there is no level to hand out, but the flag is set.
    EXPECT_EQ(lod->activateLevel(1), nullptr);
    EXPECT_FALSE(lod->levelUsed.get(0));
    EXPECT_TRUE(lod->levelUsed.get(1));
    lod->release();
}

// An unturned billboard faces +z, and the result is the turn about its axis that brings this side
// towards the viewer. A zero axis means that it copies the viewer's own orientation instead.
TEST(BillboardRotation, TurnsAboutTheAxisTowardsTheViewer)
{
    RenderMan man;
    auto* billboard = new RnBillboard(nullptr, &man);
    qwk::Matrix4D identity;
    identity.setIdentity();
    // The viewer's pose in world coordinates; the view matrix is its inverse.
    struct Case {
        const char* name;
        qwk::Point3D axis;
        qwk::Point3D viewer;
        qwk::Rotation3D viewerTurn;
        qwk::Matrix4D expected;
    };
    const qwk::Rotation3D upright(qwk::Point3D(0, 1, 0), 0.0);
    const qwk::Rotation3D turned(qwk::Point3D(0.2, 1, 0.3), 0.8);
    // A viewer on +x needs a quarter turn about y, which takes +z to +x, and one behind needs a
    // half turn. An axis of length 2 gives the same turn as one of length 1. If the viewer is on
    // the axis, or the axis runs along +z, no turn can be worked out and the result is the
    // identity.
    const Case cases[] = {
        {"viewer on +x", {0, 1, 0}, {10, 0, 0}, upright, rotationMatrix({0, 1, 0}, kPi / 2)},
        {"viewer behind", {0, 1, 0}, {0, 0, -10}, upright, rotationMatrix({0, 1, 0}, kPi)},
        {"long axis", {0, 2, 0}, {10, 0, 0}, upright, rotationMatrix({0, 1, 0}, kPi / 2)},
        {"viewer on the axis", {0, 1, 0}, {0, 7, 0}, upright, identity},
        {"axis along +z", {0, 0, 1}, {10, 0, 0}, upright, identity},
        {"screen-aligned", {0, 0, 0}, {3, 4, 5}, turned, rotationMatrix(turned.axis, turned.angle)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qwk::Matrix4D viewerPose;
        viewerPose.setIdentity();
        // The move comes before the turn, so the turn changes where the viewer looks but not where
        // it stands.
        viewerPose.translate(c.viewer);
        viewerPose.rotate(c.viewerTurn);
        qwk::Matrix4D view;
        view.setInverse(viewerPose);
        qwk::Matrix4D out;
        billboard->computeRotation(out, c.axis, identity, view);
        expectMatrixNear(out, c.expected);
    }
    billboard->release();
}

TEST(ViewportRect, ClipBoundaryHoldsFractionsOfTheParent)
{
    RenderMan man;
    struct Case {
        std::vector<double> clip;
        bool ok;
        double x, y, width, height;
    };
    // The four fractions are left, right, bottom and top. For 0.1, 0.5, 0.5, 1 in a parent of 200
    // by 100, x is 0.1 x 200 = 20, y is 50, the width is 0.4 x 200 = 80 and the height 50. With
    // fewer than four values the call returns false.
    const Case cases[] = {
        {{0, 1, 0, 1}, true, 0, 0, 200, 100},
        {{0.25, 0.75, 0, 1}, true, 50, 0, 100, 100},
        {{0.1, 0.5, 0.5, 1}, true, 20, 50, 80, 50},
        {{0.25, 0.75, 0}, false, 0, 0, 200, 100},
        {{}, false, 0, 0, 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip.size());
        auto* viewport = new RnViewport(nullptr, &man);
        for (double v : c.clip)
            viewport->clipBoundary.add(v);
        // Starting from -1 shows that the rectangle is written even when the call returns false;
        // it is then the whole parent.
        double x = -1, y = -1, w = -1, h = -1;
        EXPECT_EQ(viewport->getRect(x, y, w, h, 200, 100), c.ok);
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
        EXPECT_DOUBLE_EQ(w, c.width);
        EXPECT_DOUBLE_EQ(h, c.height);
        viewport->release();
    }
}

// Follows size, alignment, offset and scale from the parent's rectangle to the layout's own.
// Fields that were never written leave the parent's values as they are, its position and scale
// included.
TEST(LayoutRectangle, PlacesAndScalesInTheParent)
{
    RenderMan man;
    struct Case {
        const char* name;
        std::function<void(RnLayout&)> fields;
        LayoutRect parent;
        LayoutRect expected;
    };
    const LayoutRect parent200x100{0, 0, 200, 100, 1, 1};
    const Case cases[] = {
        {"fields never written", [](RnLayout&) {}, {5, 6, 200, 100, 2, 3}, {5, 6, 200, 100, 2, 3}},
        {"centred half size",
         [](RnLayout& l) {
             // Half of 200 by 100 is 100 by 50. Centring leaves (200 - 100) / 2 = 50 on the left
             // and (100 - 50) / 2 = 25 below.
             l.size = doubles({0.5, 0.5});
             l.sizeUnits = strings({L"FRACTION", L"FRACTION"});
             l.align = strings({L"CENTER", L"CENTER"});
         },
         parent200x100,
         {50, 25, 100, 50, 1, 1}},
        {"pixel offset",
         [](RnLayout& l) {
             l.size = doubles({0.5, 0.5});
             l.sizeUnits = strings({L"FRACTION", L"FRACTION"});
             l.align = strings({L"CENTER", L"CENTER"});
             // The offset is added after alignment, so the centred corner at 50, 25 moves to 60,
             // 35.
             l.offset = doubles({10, 10});
             l.offsetUnits = strings({L"PIXEL", L"PIXEL"});
         },
         parent200x100,
         {60, 35, 100, 50, 1, 1}},
        {"pixel size at the top right",
         [](RnLayout& l) {
             // The origin is at the bottom left: RIGHT gives x = 200 - 50 = 150, and TOP gives y =
             // 100 - 50 = 50.
             l.size = doubles({50, 50});
             l.sizeUnits = strings({L"PIXEL", L"PIXEL"});
             l.align = strings({L"RIGHT", L"TOP"});
         },
         parent200x100,
         {150, 50, 50, 50, 1, 1}},
        {"one size unit changes the width only",
         [](RnLayout& l) {
             l.size = doubles({0.5, 0.5});
             // With a unit for the first entry only, the width becomes 0.5 x 200 = 100 while the
             // height stays at the parent's 100.
             l.sizeUnits = strings({L"FRACTION"});
         },
         parent200x100,
         {0, 0, 100, 100, 1, 1}},
        {"one scale mode keeps the parent's scale",
         [](RnLayout& l) { l.scaleMode = strings({L"PIXEL"}); },
         {0, 0, 200, 100, 2, 3},
         {0, 0, 200, 100, 2, 3}},
        {"stretch both",
         [](RnLayout& l) {
             l.size = doubles({100, 50});
             l.sizeUnits = strings({L"PIXEL", L"PIXEL"});
             l.scaleMode = strings({L"STRETCH", L"STRETCH"});
         },
         parent200x100,
         {0, 0, 100, 50, 100, 100}},
        {"pixel then stretch",
         [](RnLayout& l) {
             // Only the scales change. Both end at 1, though the parent has 2 and 3, and the
             // rectangle stays that of the parent.
             l.scaleMode = strings({L"PIXEL", L"STRETCH"});
         },
         {0, 0, 200, 100, 2, 3},
         {0, 0, 200, 100, 1, 1}},
        {"world units and offsets",
         [](RnLayout& l) {
             // World units go through the parent's scale: the width is 0.25 x 2 x 200 = 100 and
             // the height 0.5 x 3 x 100 = 150. The x offset is 0.1 x 2 x 200 = 40, whereas the
             // fraction in y gives 0.2 x 100 = 20. NONE keeps the parent's y scale of 3.
             l.size = doubles({0.25, 0.5});
             l.sizeUnits = strings({L"WORLD", L"WORLD"});
             l.offset = doubles({0.1, 0.2});
             l.offsetUnits = strings({L"WORLD", L"FRACTION"});
             l.align = strings({L"LEFT", L"BOTTOM"});
             l.scaleMode = strings({L"FRACTION", L"NONE"});
         },
         {10, 20, 200, 100, 2, 3},
         {10 + 40, 20 + 20, 100, 150, 100, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* layout = new RnLayout(nullptr, &man);
        c.fields(*layout);
        // Holds x, y, width, height and the two scales, in the same order as LayoutRect.
        double r[6];
        layout->computeRectangle(r[0], r[1], r[2], r[3], r[4], r[5], c.parent.x, c.parent.y, c.parent.width,
                                 c.parent.height, c.parent.scaleX, c.parent.scaleY);
        EXPECT_DOUBLE_EQ(r[0], c.expected.x);
        EXPECT_DOUBLE_EQ(r[1], c.expected.y);
        EXPECT_DOUBLE_EQ(r[2], c.expected.width);
        EXPECT_DOUBLE_EQ(r[3], c.expected.height);
        EXPECT_DOUBLE_EQ(r[4], c.expected.scaleX);
        EXPECT_DOUBLE_EQ(r[5], c.expected.scaleY);
        layout->release();
    }
}
