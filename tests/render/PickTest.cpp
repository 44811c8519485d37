// The nearest pick on records of a frame pass over render nodes built by
// hand: what is hit, what is skipped, and the rays of layout groups.
#include "render/EnvironmentNodes.h"
#include "render/ErGeometry.h"
#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/LayeringNodes.h"
#include "render/MeshBvh.h"
#include "render/RnText.h"
#include "render/SelectTraverse.h"

#include "PickFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <random>

using namespace vrml;
using passtest::fakeKey;
using picktest::PickFixture;

namespace {

// A second layer drawn on top of the fixture's scene layer, with its own
// Layer root, the same camera and a box of side 2 at the origin.
RnShape* addTopLayer(PickFixture& f, bool pickable, double boxSize = 2)
{
    f.man().setLayers({fakeKey(0), fakeKey(1)});
    f.man().drawOrder = {fakeKey(0), fakeKey(1)};
    auto* layer = f.pass.make<RnLayer>();
    layer->isPickable = pickable;
    RnShape* shape = f.pass.shape(f.pass.box(boxSize));
    layer->children.append(shape);
    f.man().layerAt(1)->setLayerRoot(layer);
    f.viewData(1).fieldOfView = f.viewData(0).fieldOfView;
    f.placeViewer(1, qwk::Point3D(0, 0, 10));
    return shape;
}

RnText* textNode(PickFixture& f, const qwk::DBoundingBox& bounds)
{
    auto* text = f.pass.make<RnText>();
    text->bounds = bounds;
    return text;
}

} // namespace

TEST(Pick, WhatIsHitAndWhatIsSkipped)
{
    struct Case {
        const char* name;
        // Builds the scene and names the shape that must be hit (null: none).
        std::function<RnShape*(PickFixture&)> build;
        int x;
        int y;
        // Adjusts the records after the frame pass.
        std::function<void(PickFixture&)> adjust;
    };
    const Case cases[] = {
        {"a point on the right and top edges of the layer is inside",
         [](PickFixture& f) { return f.add(f.pass.box(2)); }, 100, 0, nullptr},
        {"a point beyond the right edge is outside",
         [](PickFixture& f) {
             f.add(f.pass.box(2));
             return nullptr;
         },
         101, 50, nullptr},
        {"of two coplanar shapes at one depth the first visited is reported",
         [](PickFixture& f) {
             RnShape* first = f.add(f.pass.box(2));
             f.add(f.pass.box(2));
             return first;
         },
         50, 50, nullptr},
        {"a shape entirely behind the viewer is never hit",
         [](PickFixture& f) {
             f.addAt(qwk::Point3D(0, 0, 20), f.pass.box(2));
             return nullptr;
         },
         50, 50, nullptr},
        {"a triangle seen edge-on is missed",
         [](PickFixture& f) {
             f.add(f.mesh(true, [](qwk::BgGeom& g) {
                 drawtest::setVertices(g, {{0, -1, -1}, {0, 1, -1}, {0, 0, 1}});
                 qwk::BgIndSetter s(g.triangles(), qwk::BgKind::TRIANGLES, qwk::AgTable::NORMAL, 0);
                 s.setSequentialIndices();
                 s.fillNormals(qwk::Point3D(1, 0, 0));
                 s.commit();
             }));
             return nullptr;
         },
         50, 50, nullptr},
        {"a shape with invalid bounds is never hit",
         [](PickFixture& f) {
             f.add(f.pass.box(2));
             return nullptr;
         },
         50, 50, [](PickFixture& f) { f.pass.root().shapes().at(0)->bounds.valid = false; }},
        {"a group with invalid bounds hides its descendants",
         [](PickFixture& f) {
             f.addAt(qwk::Point3D(0, 0, 0), f.pass.box(2));
             return nullptr;
         },
         50, 50, [](PickFixture& f) { f.pass.root().groups().at(0)->bounds.valid = false; }},
        {"a line set under the point gives no hit, the shape behind it is hit",
         [](PickFixture& f) {
             f.add(f.mesh(false, [](qwk::BgGeom& g) {
                 drawtest::pointsOrLines(g, qwk::BgKind::LINES,
                                         {{-1, 0, 5}, {1, 0, 5}, {0, -1, 5}, {0, 1, 5}});
             }));
             return f.addAt(qwk::Point3D(0, 0, -3), f.pass.box(2));
         },
         50, 50, nullptr},
        {"a point set under the point gives no hit, the shape behind it is hit",
         [](PickFixture& f) {
             f.add(f.mesh(false, [](qwk::BgGeom& g) {
                 drawtest::pointsOrLines(g, qwk::BgKind::POINTS, {{0, 0, 5}, {0.001, 0, 5}, {0, 0.001, 5}});
             }));
             return f.addAt(qwk::Point3D(0, 0, -3), f.pass.box(2));
         },
         50, 50, nullptr},
        {"a text is hit on its box, between the letters too",
         [](PickFixture& f) {
             qwk::DBoundingBox bounds;
             bounds.extend(qwk::Point3D(-2, -0.5, 0));
             bounds.extend(qwk::Point3D(2, 0.5, 0));
             return f.add(textNode(f, bounds));
         },
         60, 50, nullptr},
        {"a layer that is not pickable is skipped, the one below is examined",
         [](PickFixture& f) {
             RnShape* below = f.addAt(qwk::Point3D(0, 0, -3), f.pass.box(2));
             addTopLayer(f, false);
             return below;
         },
         50, 50, nullptr},
        {"a pickable top layer with a hit ends the walk",
         [](PickFixture& f) {
             f.addAt(qwk::Point3D(0, 0, 3), f.pass.box(2));
             return addTopLayer(f, true);
         },
         50, 50, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickFixture f;
        RnShape* expected = c.build(f);
        f.frame();
        if (c.adjust)
            c.adjust(f);
        const picktest::Pick p = f.pickAt(c.x, c.y);
        EXPECT_EQ(p.shape, expected);
    }
}

// A TouchSensor's box in the scene layer, and a top layer whose sensor-less
// box covers the point or lies beside it.
TEST(Pick, SensorlessGeometryOfTheTopLayerHidesALowerLayersSensor)
{
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "covered" : "beside");
        PickFixture f;
        auto* group = f.pass.make<RnGroup>();
        auto* sensor = f.pass.make<RnNonAnchorPointingDeviceSensor>();
        sensor->enabled = true;
        group->children.append(sensor);
        group->children.append(f.pass.shape(f.pass.box(2)));
        f.scene().children.append(group);
        addTopLayer(f, true, covered ? 2 : 0.2);
        f.frame();
        qwk::Point3D point;
        qwk::Point3D normal;
        qwk::Point2D tex;
        RNodePathList paths;
        qwk::Point3D ray1;
        qwk::Point3D ray2;
        EXPECT_EQ(f.man().pickSensors(10, 50, point, normal, tex, paths, ray1, ray2), covered ? -1 : 1);
        EXPECT_EQ(paths.count(), covered ? 0 : 1);
    }
}

TEST(Pick, MissLeavesTheOutputsUntouched)
{
    PickFixture f;
    f.add(f.pass.box(0.2));
    f.frame();
    qwk::Point3D point(7, 7, 7);
    qwk::Point3D normal(8, 8, 8);
    qwk::Point2D tex(9, 9);
    RNodePath path({f.pass.scene});
    qwk::Matrix4D matrix;
    matrix.setTranslation(qwk::Point3D(1, 2, 3));
    PLayer* key = fakeKey(5);
    qwk::DBoundingBox box;
    EXPECT_EQ(f.man().pick(0, 50, point, normal, tex, path, matrix, key, box), nullptr);
    EXPECT_EQ(point, qwk::Point3D(7, 7, 7));
    EXPECT_EQ(normal, qwk::Point3D(8, 8, 8));
    EXPECT_EQ(tex.x, 9.0);
    EXPECT_EQ(path.nodes.size(), 1u);
    EXPECT_EQ(matrix.at(0, 3), 1.0);
    EXPECT_EQ(key, fakeKey(5));
    EXPECT_FALSE(box.valid);
}

TEST(Pick, WindowYRunsDownwardsAndTheHitPointLiesOnTheNearFace)
{
    PickFixture f;
    // A box of side 2 at (0, 0.5, 0): its top face is at y = 1.5.
    RnShape* shape = f.addAt(qwk::Point3D(0, 0.5, 0), f.pass.box(2));
    f.frame();
    // 20 pixels above the centre: the ray climbs 0.04 per unit; it meets
    // the front face z = 1 at y = 0.36.
    const picktest::Pick up = f.pickAt(50, 30);
    ASSERT_EQ(up.shape, shape);
    EXPECT_NEAR(up.point.x, 0.0, 1e-12);
    EXPECT_NEAR(up.point.y, 0.36, 1e-12);
    EXPECT_NEAR(up.point.z, 1.0, 1e-12);
    EXPECT_EQ(up.layer, fakeKey(0));
    EXPECT_DOUBLE_EQ(up.box.max.y, 1.5);
    // 45 pixels below the centre: y = -0.81 at z = 1, below the box.
    EXPECT_EQ(f.pickAt(50, 95).shape, nullptr);
}

TEST(Pick, OrthographicLayoutGroupCastsTheRayInPixelsAroundItsViewportCentre)
{
    PickFixture f(200, 100);
    RnLayerData& data = *f.man().layerAt(0);
    data.setSceneRoot(nullptr);
    auto* root = new RnLayoutLayer(nullptr, &f.man());
    root->timeStamp = f.pass.now;
    data.setLayoutLayerRoot(root);
    f.frame();
    ASSERT_FALSE(f.pass.layer().perspective);
    SelectTraverse traverse(&f.man());
    SelectParam param;
    param.nearestMode = true;
    // The layout layer fills the window: its centre is (100, 50).
    traverse.traverse(110, 50, param);
    EXPECT_EQ(traverse.eyeRay().origin, qwk::Point3D(10, 0, 0));
    EXPECT_EQ(traverse.eyeRay().direction, qwk::Point3D(0, 0, -1));
    EXPECT_EQ(traverse.worldRay().origin, qwk::Point3D(10, 0, 0));
}

// A Layer drawn in a Viewport over the right half of a 200 x 100 window:
// the projection spans the field of view over that half's height around
// its centre (150, 50), and so must the ray.
TEST(Pick, PerspectiveLayerWithAViewportCastsTheRayThroughItsOwnCentre)
{
    PickFixture f(200, 100);
    f.viewData(0).fieldOfView = std::numbers::pi / 2;
    f.placeViewer(0, qwk::Point3D(0, 0, 5));
    RnLayerData& data = *f.man().layerAt(0);
    data.setSceneRoot(nullptr);
    auto* layer = f.pass.make<RnLayer>();
    auto* viewport = f.pass.make<RnViewport>();
    for (double v : {0.5, 1.0, 0.0, 1.0})
        viewport->clipBoundary.add(v);
    layer->setViewport(viewport);
    auto* t = f.pass.transform(qwk::Point3D(1, 0, 0));
    RnShape* shape = f.pass.shape(f.pass.box(0.5));
    t->children.append(shape);
    layer->children.append(t);
    data.setLayerRoot(layer);
    f.frame();
    // The box's centre at distance 5 and x = 1 is drawn 1/5 of the half
    // height (50 pixels) right of the viewport's centre: at x = 160.
    EXPECT_EQ(f.pickAt(160, 50).shape, shape);
    EXPECT_EQ(f.pickAt(150, 50).shape, nullptr);
    const picktest::Pick p = f.pickAt(160, 50);
    EXPECT_NEAR(p.point.x, 1.0 * 4.75 / 5.0, 1e-9);
}

// A terrain large enough to be stored scaled down, turned and moved: the
// pick through the mesh's hierarchy finds the same nearest point as the
// plain test of every triangle in layer coordinates.
TEST(Pick, HierarchyPickMatchesEveryTriangleUnderScaleAndTurn)
{
    PickFixture f;
    f.placeViewer(0, qwk::Point3D(0, 0, 4000));
    constexpr int kCells = 40;
    constexpr double kCell = 60.0;
    std::mt19937 rng(3u);
    std::uniform_real_distribution<double> height(-40.0, 40.0);
    std::vector<qwk::Point3D> points;
    for (int r = 0; r <= kCells; ++r)
        for (int c = 0; c <= kCells; ++c)
            points.emplace_back((c - kCells / 2) * kCell, (r - kCells / 2) * kCell, height(rng));
    RnBGeometry* terrain = f.mesh(true, [&](qwk::BgGeom& g) {
        drawtest::setVertices(g, points);
        std::vector<int> quads;
        for (int r = 0; r < kCells; ++r)
            for (int c = 0; c < kCells; ++c) {
                const int v = r * (kCells + 1) + c;
                quads.insert(quads.end(), {v, v + 1, v + kCells + 2, v + kCells + 1});
            }
        qwk::BgIndSetter s(g.quads(), qwk::BgKind::QUADS, qwk::AgTable::NORMAL, 0);
        s.setIndexArray(static_cast<int>(quads.size()), quads.data());
        s.fillNormals(qwk::Point3D(0, 0, 1));
        s.commit();
    });
    auto* t = f.pass.transform(qwk::Point3D(30, -20, 0));
    qwk::Matrix4D m = *t->matrix();
    m.rotate(qwk::Rotation3D(qwk::Point3D(1, 1, 0.5), 0.4));
    t->setMatrix(m);
    RnShape* shape = f.pass.shape(terrain);
    t->children.append(shape);
    f.scene().children.append(t);
    f.frame();
    ErShape& record = *f.pass.root().groups().at(0)->shapes().at(0);
    ASSERT_NE(record.scaleFactor, 1.0) << "the mesh must be stored scaled";
    ErBGeometry& mesh = *record.geometry->meshRecord();

    int hits = 0;
    for (int y = 2; y < 100; y += 7)
        for (int x = 3; x < 100; x += 7) {
            SelectTraverse traverse(&f.man());
            SelectParam param;
            param.nearestMode = true;
            traverse.traverse(x, 100 - y, param);
            const qwk::Line3D ray = traverse.worldRay();
            // The plain test over every triangle, nearest depth first.
            double bestT = 0.0;
            bool found = false;
            mesh.triangleTree().forEachTriangle([&](const MeshTriangle& tri) {
                qwk::Triangle3D layerTri(tri.a, tri.b, tri.c);
                layerTri.scale(record.scaleFactor);
                layerTri.transform(record.matrix);
                double lineT = 0.0;
                qwk::Point3D w;
                if (layerTri.intersect(ray.origin, ray.direction, lineT, w) && lineT > 0.0 &&
                    (!found || lineT < bestT)) {
                    bestT = lineT;
                    found = true;
                }
            });
            const picktest::Pick p = f.pickAt(x, y);
            ASSERT_EQ(p.shape != nullptr, found) << x << ", " << y;
            if (found) {
                ++hits;
                const qwk::Point3D expected = ray.origin + bestT * ray.direction;
                EXPECT_LT(p.point.distance(expected), 1e-6) << x << ", " << y;
            }
        }
    EXPECT_GT(hits, 50);
}
