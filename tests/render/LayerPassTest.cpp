/*
 * Checks the pass that turns the node tree into layer, layout group and background records, and
 * the values worked out on the way: viewports, depth ranges, sky rings, bounds and screen scales.
 * Most tests set up nodes and window size on a manager, run a frame and then read the records; a
 * change to a node shows in the records only after another frame. Others build a record by hand,
 * with no node behind it, and call one calculation directly. Records can survive from frame to
 * frame, so several tests compare addresses or planted values to tell a kept record from a new
 * one.
 */
#include "render/ErLayer.h"

#include "base/Matrix4D.h"
#include "base/Rotation3D.h"
#include "geometry/BgGeom.h"
#include "geometry/PrimitiveBuilders.h"
#include "render/EnvironmentNodes.h"
#include "render/ErBackground.h"
#include "render/ErGeometry.h"
#include "render/LayeringNodes.h"
#include "render/TextureNodes.h"

#include "PassFixture.h"
#include "RenderTestNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace vrml;
using passtest::fakeKey;
using passtest::PassFixture;
using passtest::translationOf;

namespace {

constexpr double kHalfPi = std::numbers::pi / 2;

// A box whose half diagonal is r, centred at the origin.
qwk::DBoundingBox boxOfHalfDiagonal(double r)
{
    // A cube with half edge h has half diagonal h * sqrt(3). For r = 2, h is about 1.155.
    const double h = r / std::sqrt(3.0);
    qwk::DBoundingBox box;
    box.extend(qwk::Point3D(-h, -h, -h));
    box.extend(qwk::Point3D(h, h, h));
    return box;
}

} // namespace

TEST(LayerPass, CompanionLayersFollowTheDrawOrder)
{
    RenderMan man;
    // Keys 0 and 1 are the plain layers; the loop gives each a companion layout layer, with keys 2
    // and 3.
    man.setLayers({fakeKey(0), fakeKey(1)});
    man.drawOrder = {fakeKey(0), fakeKey(1)};
    for (int i = 0; i < 2; ++i) {
        RnLayerData* data = man.layerAt(i);
        data->setSceneRoot(new RnScene(nullptr, &man));
        data->makeLayoutLayerData(fakeKey(2 + i))->setLayoutLayerRoot(new RnLayoutLayer(nullptr, &man));
    }
    man.draw();
    const ErPassOutput& out = man.passOutput();
    // Three records and not four: of the two companions only key 3, that of the layer drawn last,
    // gets one. It takes its camera from the record of layer 1, which it accompanies.
    ASSERT_EQ(out.layers.size(), 3u);
    EXPECT_EQ(out.layers[0]->key, fakeKey(0));
    EXPECT_EQ(out.layers[1]->key, fakeKey(1));
    EXPECT_EQ(out.layers[2]->key, fakeKey(3));
    EXPECT_EQ(out.cameraSources[2], out.layers[1].get());
    EXPECT_TRUE(out.layers[2]->sharedCamera);
    const std::vector<ErLayer*> order{out.layers[0].get(), out.layers[1].get(), out.layers[2].get()};
    EXPECT_EQ(out.drawOrder, order);

    // The draw order is the manager's; with several plain layers the one
    // drawn first never gets its companion.
    man.drawOrder = {fakeKey(1), fakeKey(0)};
    // out refers to the manager's own output, so it shows this second draw without being fetched
    // again. Neither companion is in the reversed order, which has two entries.
    man.draw();
    const std::vector<ErLayer*> reversed{out.layers[1].get(), out.layers[0].get()};
    EXPECT_EQ(out.drawOrder, reversed);
}

TEST(LayerPass, LayerTurningIntoALayoutLayerGetsANewRecordOnceBuilt)
{
    PassFixture f;
    ErPassOutput& out = f.man.passOutput();
    // syncLayers alone matches records to layers without filling them, so the record has no layout
    // groups yet. That is why the change of root below does not replace it, while the second half,
    // which runs a whole frame first, gets a new record.
    out.syncLayers(f.man);
    ErLayer* unbuilt = out.layers[0].get();
    RnLayerData& data = *f.man.layerAt(0);
    data.setSceneRoot(nullptr);
    data.setLayoutLayerRoot(new RnLayoutLayer(nullptr, &f.man));
    out.syncLayers(f.man);
    EXPECT_EQ(out.layers[0].get(), unbuilt); // no layout groups yet: reused

    PassFixture g;
    g.frame();
    // After the next frame this pointer serves only as an address to compare; the record behind it
    // may be gone, so it must not be dereferenced there.
    ErLayer* plain = g.man.passOutput().layers[0].get();
    ASSERT_FALSE(plain->layoutGroups.empty());
    g.man.layerAt(0)->setSceneRoot(nullptr);
    g.man.layerAt(0)->setLayoutLayerRoot(new RnLayoutLayer(nullptr, &g.man));
    g.frame();
    EXPECT_NE(g.man.passOutput().layers[0].get(), plain);
    EXPECT_TRUE(g.man.passOutput().layers[0]->isLayoutLayer);
}

TEST(LayerPass, LayoutLayersAreOrthographicAndViewportsFollowTheWindow)
{
    {
        SCOPED_TRACE("LayoutLayer: orthographic, view moved back by 1000");
        PassFixture f;
        RnLayerData& data = *f.man.layerAt(0);
        data.setSceneRoot(nullptr);
        data.setLayoutLayerRoot(new RnLayoutLayer(nullptr, &f.man));
        f.frame();
        EXPECT_FALSE(f.layer().layoutGroups[0]->perspective);
        EXPECT_EQ(translationOf(f.layer().viewMatrix), qwk::Point3D(0, 0, -1000));
    }
    {
        SCOPED_TRACE("Layer with a viewport 0.5 1 0 1 in 200 x 100");
        PassFixture f;
        RnLayerData& data = *f.man.layerAt(0);
        auto* layer = new RnLayer(nullptr, &f.man);
        auto* viewport = new RnViewport(nullptr, &f.man);
        // The order is left, right, bottom, top as fractions of the window: left is 0.5 * 200 =
        // 100, the width (1 - 0.5) * 200 = 100 and the height 1 * 100 = 100.
        for (double v : {0.5, 1.0, 0.0, 1.0})
            viewport->clipBoundary.add(v);
        layer->setViewport(viewport);
        data.setSceneRoot(nullptr);
        data.setLayerRoot(layer);
        f.man.windowWidth = 200;
        f.man.windowHeight = 100;
        f.frame();
        const int* v = f.layer().layoutGroups[0]->viewport;
        EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{100, 0, 100, 100}));
    }
    {
        SCOPED_TRACE("a LayoutGroup below a LayoutLayer has its own layout group");
        PassFixture f;
        RnLayerData& data = *f.man.layerAt(0);
        auto* root = new RnLayoutLayer(nullptr, &f.man);
        auto* group = new RnLayoutGroup(nullptr, &f.man);
        auto* viewport = new RnViewport(nullptr, &f.man);
        for (double v : {0.0, 0.5, 0.0, 0.5})
            viewport->clipBoundary.add(v);
        group->setViewport(viewport);
        root->children.append(group);
        data.setSceneRoot(nullptr);
        data.setLayoutLayerRoot(root);
        f.man.windowWidth = 200;
        f.man.windowHeight = 100;
        f.frame();
        // Group 0 belongs to the layer itself and group 1 to the LayoutGroup, whose viewport
        // covers half the window each way: 100 x 50.
        ASSERT_EQ(f.layer().layoutGroups.size(), 2u);
        EXPECT_EQ(f.layer().layoutGroups[1]->renderNode(), group);
        EXPECT_EQ(f.layer().layoutGroups[1]->viewport[2], 100);
        EXPECT_EQ(f.layer().layoutGroups[1]->viewport[3], 50);

        // One nested in that LayoutGroup is not in the layer's list of kept
        // LayoutGroups: it is made anew on every pass.
        auto* nested = new RnLayoutGroup(nullptr, &f.man);
        group->children.append(nested);
        f.frame();
        ASSERT_EQ(f.layer().layoutGroups.size(), 3u);
        EXPECT_EQ(f.layer().layoutGroups[2]->renderNode(), nested);
        // 42 is a planted mark. A record that is kept still carries it after the next frame, while
        // one made anew is back at 1.0.
        f.layer().layoutGroups[2]->contentScale[0] = 42.0;
        f.layer().layoutGroups[1]->contentScale[0] = 42.0;
        f.frame();
        ASSERT_EQ(f.layer().layoutGroups.size(), 3u);
        EXPECT_EQ(f.layer().layoutGroups[1]->contentScale[0], 42.0);
        EXPECT_EQ(f.layer().layoutGroups[2]->contentScale[0], 1.0);
    }
}

TEST(LayerPass, DepthRangeAndPixelDirections)
{
    struct Case {
        const char* name;
        double halfDiagonal; // 0: no content
        double visibilityLimit;
        double nearZ;
        double farZ;
        double collision;
    };
    // The collision distance is a tenth of the half diagonal for 2, giving 0.2, but 20 gives 0.25
    // and not 2. In the last row the far distance is near plus 10, so it ends up beyond the
    // visibility limit of 5.
    const Case cases[] = {
        {"no content", 0.0, 0.0, 1.0, 100.0, 0.25},
        {"half diagonal 2", 2.0, 0.0, 0.1, 200.0, 0.2},
        {"visibility limit 5 with near 0.5", 20.0, 5.0, 0.5, 10.5, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErLayer layer(fakeKey(0), nullptr);
        layer.visibilityLimit = c.visibilityLimit;
        ErLayoutGroup* group = layer.findOrAddLayoutGroup(nullptr);
        // Without this the bounds stay empty, which is the "no content" case.
        if (c.halfDiagonal > 0)
            group->bounds = boxOfHalfDiagonal(c.halfDiagonal);
        double nearZ = 0;
        double farZ = 0;
        // Besides filling nearZ and farZ, the call sets avatarSize[0], which is checked below.
        layer.computeDepthRange(nearZ, farZ, qwk::Point3D());
        EXPECT_NEAR(nearZ, c.nearZ, 1e-12);
        EXPECT_NEAR(farZ, c.farZ, 1e-9);
        EXPECT_NEAR(layer.avatarSize[0], c.collision, 1e-12);
    }

    // The field of view is the vertical angle, as the projection draws it.
    ErLayer layer(fakeKey(0), nullptr);
    qwk::Matrix4D identity;
    identity.setIdentity();
    // The angle 1.0 spans the full height, so half of it, 0.5, belongs to half the height. Ten
    // pixels right of the centre give 10 * tan(0.5) / 50, about 0.109. In the 100 x 200 window the
    // divisor is 100, again half the height and not half the smaller side.
    layer.setPerspective(200, 100, identity, identity, 1.0);
    EXPECT_NEAR(layer.pixelToDirection(10, 0).x, 10 * std::tan(0.5) / 50, 1e-15);
    layer.setPerspective(100, 200, identity, identity, 1.0);
    const qwk::Point3D d = layer.pixelToDirection(10, 0);
    EXPECT_NEAR(d.x, 10 * std::tan(0.5) / 100, 1e-15);
    EXPECT_EQ(d.y, 0.0);
    EXPECT_EQ(d.z, -1.0);
}

TEST(LayerPass, BackgroundRings)
{
    auto colors = [](std::initializer_list<float> greys) {
        qwk::Color3FList list;
        for (float g : greys)
            list.add(qwk::Color3F(g, g, g));
        return list;
    };
    auto angles = [](std::initializer_list<double> values) {
        qwk::DoubleList list;
        for (double v : values)
            list.add(v);
        return list;
    };
    // Rings must run strictly upwards from one elevation to the other in steps of at most 0.4
    // radians. ASSERT_FALSE leaves just this lambda, which is enough to keep front() and back()
    // off an empty vector.
    auto check = [](const std::vector<ErSkyRing>& rings, double from, double to) {
        ASSERT_FALSE(rings.empty());
        EXPECT_NEAR(rings.front().elevation, from, 1e-12);
        EXPECT_NEAR(rings.back().elevation, to, 1e-12);
        for (size_t i = 1; i < rings.size(); ++i) {
            EXPECT_GT(rings[i].elevation, rings[i - 1].elevation);
            EXPECT_LE(rings[i].elevation - rings[i - 1].elevation, 0.4 + 1e-12);
        }
    };
    {
        SCOPED_TRACE("one sky colour, no angles: a full sphere in it");
        const auto rings = skyRings(angles({}), colors({0.3f}));
        check(rings, -kHalfPi, kHalfPi);
        // Pi / 0.4 is about 7.85, so the sphere needs 8 steps, which makes 9 rings.
        EXPECT_EQ(rings.size(), 9u);
        for (const ErSkyRing& r : rings)
            EXPECT_FLOAT_EQ(r.color.r, 0.3f);
    }
    {
        SCOPED_TRACE("sky (0, 1) with angle pi/2: linear to the horizon, then the last colour");
        // Sky angles count down from the zenith, so pi/2 is elevation 0. Halfway up, at pi/4, the
        // expected grey is 1 - 0.5 = 0.5; below the horizon it stays at 1.
        const auto rings = skyRings(angles({kHalfPi}), colors({0.0f, 1.0f}));
        check(rings, -kHalfPi, kHalfPi);
        for (const ErSkyRing& r : rings) {
            const double expected = r.elevation <= 0 ? 1.0 : 1.0 - r.elevation / kHalfPi;
            EXPECT_NEAR(r.color.r, expected, 1e-6);
        }
    }
    {
        SCOPED_TRACE("ground (0, 1) with angle pi/2: nadir up to the horizon");
        // Ground angles count up from the nadir, so pi/2 ends at the horizon and the rings stop
        // there. At elevation -pi/4 the grey is 0.5.
        const auto rings = groundRings(angles({kHalfPi}), colors({0.0f, 1.0f}));
        check(rings, -kHalfPi, 0.0);
        for (const ErSkyRing& r : rings)
            EXPECT_NEAR(r.color.r, 1.0 + r.elevation / kHalfPi, 1e-6);
    }
    {
        SCOPED_TRACE("extra angles and extra colours are ignored");
        // Two colours use one angle, since the first colour sits at the zenith. The second angle,
        // 1.0, would put a ring at elevation pi/2 - 1.0, about 0.571, and no ring may be there.
        const auto moreAngles = skyRings(angles({0.5, 1.0}), colors({0.0f, 1.0f}));
        for (const ErSkyRing& r : moreAngles)
            EXPECT_GT(std::fabs(r.elevation - (kHalfPi - 1.0)), 1e-9);
        // One angle uses two colours, so the third, 1.0, must not show up, and the rings end at
        // 0.5 - pi/2, about -1.071.
        const auto moreColors = groundRings(angles({0.5}), colors({0.0f, 0.5f, 1.0f}));
        for (const ErSkyRing& r : moreColors)
            EXPECT_LE(r.color.r, 0.5f);
        EXPECT_NEAR(moreColors.back().elevation, 0.5 - kHalfPi, 1e-12);
    }
    {
        SCOPED_TRACE("faces with no link, one link and both links");
        RenderMan man;
        auto* node = new RnBackground(nullptr, &man, 6);
        node->addRef();
        // Side 0 has one link and side 2 has two, while the other four have none: 1 + 2 = 3
        // shapes.
        node->setSideTexture(0, new RnTexture(nullptr, &man));
        node->setSideTexture(2, new RnTexture(nullptr, &man));
        node->setSecondSideTexture(2, new RnMultiTexture(nullptr, &man));
        ErBackground record(node);
        record.build(*node);
        EXPECT_EQ(record.shapes.size(), 3u); // no colours: faces only
        node->release();
    }
}

TEST(LayerPass, BackgroundTurnsWithItsParentsRotationAlone)
{
    // Shifted, turned a quarter about y and scaled unevenly.
    qwk::Matrix4D parents;
    // The three scale factors differ, so the axes have lengths 2, 3 and 4, and one common factor
    // could not undo the scaling.
    parents.setTranslation(qwk::Point3D(5, 6, 7));
    parents.rotate(qwk::Rotation3D(qwk::Point3D(0, 1, 0), kHalfPi));
    parents.scale(qwk::Point3D(2, 3, 4));
    const qwk::Matrix4D turn = rotationOf(parents);
    qwk::Matrix4D expected;
    expected.setRotation(qwk::Rotation3D(qwk::Point3D(0, 1, 0), kHalfPi));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(turn.at(row, col), expected.at(row, col), 1e-12) << row << ", " << col;

    qwk::Matrix4D flat;
    // The x axis shrinks to length 0 and cannot be brought to unit length, so the whole result
    // falls back to the identity.
    flat.setScale(qwk::Point3D(0, 1, 1));
    EXPECT_TRUE(rotationOf(flat).isIdentity()) << "a column without length";
}

TEST(LayerPass, BackgroundIsKeptNearRadius20000AndOutOfTheBounds)
{
    // A radius of 20500 is close enough to 20000 to be left alone, with scale 1. A radius of 1.2
    // is scaled by 20000 / 1.2, about 16667.
    for (double r : {20500.0, 1.2}) {
        SCOPED_TRACE(r);
        ErLayoutGroup group(nullptr);
        group.background = std::make_unique<ErBackground>(nullptr);
        ErShape* shape = group.background->addShape();
        auto mesh = std::make_unique<ErBGeometry>(nullptr);
        // Turns the radius, which is half the cube's diagonal, into an edge length: 1.2 gives
        // about 1.386.
        const double edge = 2 * r / std::sqrt(3.0);
        qwk::buildBox(mesh->mesh(), qwk::Point3D(edge, edge, edge), 0);
        shape->geometry = std::move(mesh);
        // One call does both jobs: it writes the scale into the shape's matrix and leaves the
        // background out of the group's bounds, which stay empty as there is no other content.
        group.computeBounds();
        EXPECT_TRUE(group.bounds.empty);
        EXPECT_NEAR(shape->matrix.at(0, 0), r == 1.2 ? 20000 / 1.2 : 1.0, 1e-9);
    }
}

TEST(LayerPass, ScreenGroupScaleMakesOneUnitOnePixel)
{
    for (double parentScale : {1.0, 2.0}) {
        SCOPED_TRACE(parentScale);
        PassFixture f;
        f.man.windowWidth = 100;
        f.man.windowHeight = 100;
        f.man.layerAt(0)->viewData.fieldOfView = std::numbers::pi / 4;
        auto* t = f.transform(qwk::Point3D());
        qwk::Matrix4D m;
        m.setIdentity();
        // The translation is set before the scale, so the group stays 10 units away whatever
        // parentScale is.
        m.setTranslation(qwk::Point3D(0, 0, -10));
        m.scale(qwk::Point3D(parentScale, parentScale, parentScale));
        t->setMatrix(m);
        auto* screen = f.make<RnScreenGroup>();
        t->children.append(screen);
        f.scene->children.append(t);
        f.frame();
        // At distance 10 the view is 2 * tan(pi/8) * 10, about 8.28 units high. Over 100 pixels
        // that is 0.0828 units each, and a parent scale of 2 halves it to 0.0414. The pass writes
        // the result back into the node.
        const double expected = 2 * std::tan(std::numbers::pi / 8) * 10 / 100 / parentScale;
        EXPECT_NEAR(screen->scale.x, expected, 1e-12);
    }
}

TEST(LayerPass, RenderManagerFrameOperations)
{
    {
        SCOPED_TRACE("draw clears needs-draw; renderOnly rebuilds nothing");
        PassFixture f;
        RnBox* box = f.box(1);
        f.scene->children.append(f.shape(box));
        EXPECT_TRUE(f.man.needsDraw);
        f.frame();
        EXPECT_FALSE(f.man.needsDraw);
        // The stamp stands for the built geometry: the box is touched afterwards, so an unchanged
        // stamp shows that renderOnly() did not rebuild it.
        const double stamp = f.root().shapes()[0]->geometry->stamp;
        f.touch(box);
        f.man.renderOnly();
        EXPECT_EQ(f.root().shapes()[0]->geometry->stamp, stamp);
    }
    {
        SCOPED_TRACE("bounds and viewport size stored per layer, report flag cleared");
        PassFixture f;
        f.man.windowWidth = 300;
        f.man.windowHeight = 200;
        f.scene->children.append(f.shape(f.box(2)));
        qwk::Point2D size;
        // There is no layer with key 5, and the width then comes back as 1.
        f.man.getLayerViewportSize(size, fakeKey(5));
        EXPECT_EQ(size.x, 1.0);
        f.frame();
        f.man.getLayerViewportSize(size, fakeKey(0));
        EXPECT_EQ(size.x, 300.0);
        EXPECT_EQ(size.y, 200.0);
        qwk::DBoundingBox box;
        f.man.getLayerBounds(box, fakeKey(0));
        EXPECT_DOUBLE_EQ(box.max.x, 1.0);

        RnLayerData& data = *f.man.layerAt(0);
        data.setSceneRoot(nullptr);
        data.setLayoutLayerRoot(new RnLayoutLayer(nullptr, &f.man));
        data.reportBounds = true;
        f.frame();
        EXPECT_FALSE(data.reportBounds);
    }
    {
        SCOPED_TRACE("active layer centre");
        PassFixture f;
        // Odd start values show that both arguments are left untouched while no layer is active.
        qwk::Point3D center(7, 7, 7);
        double radius = 5;
        f.man.getActiveLayerCenter(center, radius);
        EXPECT_EQ(center, qwk::Point3D(7, 7, 7));
        EXPECT_EQ(radius, 5);
        f.scene->activeLayer = true;
        f.frame();
        f.man.getActiveLayerCenter(center, radius);
        EXPECT_EQ(radius, 0.0); // nothing in the layer: an empty box
        f.scene->children.append(f.shape(f.box(2)));
        f.frame();
        f.man.getActiveLayerCenter(center, radius);
        EXPECT_EQ(center, qwk::Point3D());
        // The box has edge 2, so its half diagonal is sqrt(1 + 1 + 1).
        EXPECT_NEAR(radius, std::sqrt(3.0), 1e-12);
    }
    {
        SCOPED_TRACE("releaseAll deletes every record and releases the roots");
        // Declared before the fixture so that it is destroyed after it: the probe node holds a
        // pointer to this list and writes its name there when it is deleted.
        std::vector<std::string> deleted;
        PassFixture f;
        f.scene->children.append(new rendertest::ProbeNode(&f.man, &deleted, "probe"));
        f.scene->children.append(f.shape(f.box(1)));
        f.frame();
        f.man.releaseAll();
        EXPECT_TRUE(f.man.passOutput().layers.empty());
        EXPECT_EQ(f.man.layerCount(), 0);
        EXPECT_EQ(deleted, std::vector<std::string>{"probe"});
    }
}
