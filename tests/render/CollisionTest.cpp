/*
 * Checks how far an avatar may move through a scene before walls, blocks or ground stop, lift or
 * lower it. Most tests build geometry with CollideFixture, whose collide runs a frame pass and
 * then one collision call, and compare the returned flag, the stopped flag and the motion as
 * rewritten by the call. Geometry and viewer must therefore be in place before collide is called.
 * The last test goes below that level: it feeds two sweeps directly, one through the mesh's
 * hierarchy and one through its plain face lists, and expects the same clipped triangles from
 * both.
 */
#include "geometry/BgIndGridSetter.h"
#include "render/CollideSweep.h"
#include "render/CollideTraverse.h"
#include "render/ErGeometry.h"
#include "render/GroupingNodes.h"

#include "CollideFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <utility>

using namespace collidetest;

namespace {

// Compares axis by axis, so a failure names the coordinate; the tolerance of 1e-9 absorbs the
// rounding of the sweep.
void expectMotion(const qwk::Point3D& got, const qwk::Point3D& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
    EXPECT_NEAR(got.z, want.z, 1e-9);
}

// The parts of the triangles inside the box.
vrml::ClipTriangles insideBox(const vrml::ClipTriangles& in, const qwk::DBoundingBox& box)
{
    // Each band clips the result of the one before, first x, then y, then z. The pieces and their
    // order depend on this sequence, so both sets to be compared must go through this same
    // function.
    vrml::ClipTriangles x;
    vrml::clipBandX(in, box.min.x, box.max.x, x);
    vrml::ClipTriangles y;
    vrml::clipBandY(x, box.min.y, box.max.y, y);
    vrml::ClipTriangles z;
    vrml::clipBandZ(y, box.min.z, box.max.z, z);
    return z;
}

} // namespace

// The viewer at the origin with the world's axes, avatar 0.25, 1.6, 0.75: the
// feet at y = -1.6.
TEST(Collision, SweepAgainstWallsBlocksAndGround)
{
    struct Case {
        const char* name;
        std::function<void(CollideFixture&)> build;
        qwk::Point3D motion;
        // With terrain following, a floor below the feet also lowers the eye: a floor at y = -2.6
        // lies 1.0 below the feet at -1.6 and adds -1.0 to the motion. A floor 20 below is reached
        // in parts: a motion of 0.25 lowers by 5 × 1.6 = 8, one of 0.5 by 16.
        bool terrain;
        // True as long as some motion is left, even a shortened one; a wall closer than the
        // radius, or a zero motion, gives false.
        bool result;
        // Tells a shortened or refused motion from a full one. Climbing a block or sinking to a
        // floor changes y but does not count as stopped.
        bool stopped;
        qwk::Point3D expected;
    };
    // Walls stop the eye one radius of 0.25 short: a wall at z = -1 leaves -1 + 0.25 = -0.75. A
    // motion of 0.5 reaches only 0.5 + 0.25 = 0.75 and so never meets that wall, while a wall at
    // -0.2 is already inside the radius and leaves nothing.
    const Case cases[] = {
        {"a wall ahead stops one radius before it",
         [](CollideFixture& f) { f.add(f.mesh({wallZ(-1)})); },
         {0, 0, -2},
         false,
         true,
         true,
         {0, 0, -0.75}},
        {"a wall beyond the reach passes the motion unchanged",
         [](CollideFixture& f) { f.add(f.mesh({wallZ(-1)})); },
         {0, 0, -0.5},
         false,
         true,
         false,
         {0, 0, -0.5}},
        {"a wall within the radius allows no progress",
         [](CollideFixture& f) { f.add(f.mesh({wallZ(-0.2)})); },
         {0, 0, -1},
         false,
         false,
         true,
         {0, 0, 0}},
        {"a wall behind stops a backward motion",
         [](CollideFixture& f) { f.add(f.mesh({wallZ(1)})); },
         {0, 0, 2},
         false,
         true,
         true,
         {0, 0, 0.75}},
        {"a sideways motion is stopped by a wall beside",
         [](CollideFixture& f) { f.add(f.mesh({wallX(1)})); },
         {2, 0, 0},
         false,
         true,
         true,
         {0.75, 0, 0}},
        {"a block 0.5 high is climbed",
         [](CollideFixture& f) {
             // The top at -1.1 is 0.5 above the feet, within the step height of 0.75, so the full
             // motion is kept and the eye rises by 0.5.
             f.add(f.mesh(boxFaces({-5, -1.6, -5}, {5, -1.1, -1})));
         },
         {0, 0, -2},
         false,
         true,
         false,
         {0, 0.5, -2}},
        {"a block 1.0 high stops like a wall",
         [](CollideFixture& f) {
             // The top at -0.6 is 1.0 above the feet, more than the step height of 0.75, so the
             // front face at z = -1 acts as a wall.
             f.add(f.mesh(boxFaces({-5, -1.6, -5}, {5, -0.6, -1})));
         },
         {0, 0, -2},
         false,
         true,
         true,
         {0, 0, -0.75}},
        {"text never blocks",
         [](CollideFixture& f) { f.add(f.text(wallZ(-1))); },
         {0, 0, -2},
         false,
         true,
         false,
         {0, 0, -2}},
        {"line sets never block",
         [](CollideFixture& f) { f.add(f.mesh({wallZ(-1)}, qwk::BgKind::LINES)); },
         {0, 0, -2},
         false,
         true,
         false,
         {0, 0, -2}},
        {"point sets never block",
         [](CollideFixture& f) { f.add(f.mesh({wallZ(-1)}, qwk::BgKind::POINTS)); },
         {0, 0, -2},
         false,
         true,
         false,
         {0, 0, -2}},
        {"nothing in the sweep box",
         [](CollideFixture& f) { f.add(f.mesh({wallZ(5)})); },
         {0, 0, -2},
         false,
         true,
         false,
         {0, 0, -2}},
        {"terrain following lowers the eye onto a floor 1.0 below the feet",
         [](CollideFixture& f) { f.add(f.mesh({floorY(-2.6)})); },
         {0, 0, -0.5},
         true,
         true,
         false,
         {0, -1.0, -0.5}},
        {"terrain following lowers by at most 5 heights per step",
         [](CollideFixture& f) { f.add(f.mesh({floorY(-21.6)})); },
         {0, 0, -0.25},
         true,
         true,
         false,
         {0, -8.0, -0.25}},
        {"terrain following goes on lowering on the next step",
         [](CollideFixture& f) { f.add(f.mesh({floorY(-21.6)})); },
         {0, 0, -0.5},
         true,
         true,
         false,
         {0, -16.0, -0.5}},
        // Steps whose offsets round short of the motion's length.
        {"terrain following on level ground: a step of 0.1",
         [](CollideFixture& f) { f.add(f.mesh({floorY(-1.6)})); },
         {0, 0, -0.1},
         true,
         true,
         false,
         {0, 0, -0.1}},
        {"terrain following on level ground: a step of 0.43",
         [](CollideFixture& f) { f.add(f.mesh({floorY(-1.6)})); },
         {0, 0, -0.43},
         true,
         true,
         false,
         {0, 0, -0.43}},
        {"a zero motion with terrain following and nothing around",
         [](CollideFixture&) {},
         {0, 0, 0},
         true,
         false,
         true,
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture per case, so that no geometry of an earlier case stays in the scene.
        CollideFixture f;
        c.build(f);
        const Outcome out = f.collide(c.motion, c.terrain);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.stopped, c.stopped);
        expectMotion(out.motion, c.expected);
    }
}

TEST(Collision, InactiveOrMissingLayerChangesNothing)
{
    CollideFixture f;
    f.add(f.mesh({wallZ(-1)}));
    f.pass.scene->activeLayer = false;
    // The wall would cut this motion to -0.75 in an active layer. Here the result is false as for
    // a blocked avatar, but stopped stays false and the motion is left as given.
    Outcome out = f.collide({0, 0, -2});
    EXPECT_FALSE(out.result);
    EXPECT_FALSE(out.stopped);
    expectMotion(out.motion, {0, 0, -2});

    qwk::Point3D motion(0, 0, -2);
    bool stopped = false;
    // Called directly because the fixture's collide passes key 0, and this case needs a key
    // without a layer.
    EXPECT_FALSE(f.pass.man.collide(qwk::Point3D(), motion, false, stopped, passtest::fakeKey(5)));
    expectMotion(motion, {0, 0, -2});
}

TEST(Collision, CollisionProxyBlocksInsteadOfTheChildren)
{
    // The children's wall at z = -1 is passed; the proxy's wall at z = -2
    // stops, whether the proxy is a Transform or a lone Shape.
    for (const bool loneShape : {false, true}) {
        SCOPED_TRACE(loneShape ? "a Shape proxy" : "a Transform proxy");
        CollideFixture f;
        auto* collision = f.pass.make<vrml::RnCollision>();
        // Were this wall swept, the motion would end at z = -0.75 instead of the expected -1.75.
        f.add(f.mesh({wallZ(-1)}), &collision->children);
        if (loneShape) {
            collision->setProxy(f.pass.shape(f.mesh({wallZ(-2)})));
        } else {
            // The offset of -2 and a wall at local z = 0 put this proxy where the lone Shape
            // stands, so both rounds expect -2 + 0.25 = -1.75.
            vrml::RnTransform* proxy = f.pass.transform({0, 0, -2});
            f.add(f.mesh({wallZ(0)}), &proxy->children);
            collision->setProxy(proxy);
        }
        f.pass.scene->children.append(collision);
        const Outcome out = f.collide({0, 0, -3});
        EXPECT_TRUE(out.result);
        EXPECT_TRUE(out.stopped);
        expectMotion(out.motion, {0, 0, -1.75});
    }
}

TEST(Collision, ShapesAreSweptWhereTheirTransformsPutThem)
{
    // The wall's mesh at z = 0 moved to z = -1 by a Transform.
    CollideFixture f;
    vrml::RnTransform* t = f.pass.transform({0, 0, -1});
    f.add(f.mesh({wallZ(0)}), &t->children);
    f.pass.scene->children.append(t);
    const Outcome out = f.collide({0, 0, -2});
    EXPECT_TRUE(out.stopped);
    // The value is -1 + 0.25, counted from the transformed wall; the mesh's own z = 0 could not
    // give it.
    expectMotion(out.motion, {0, 0, -0.75});
}

// The motion is read in the world and swept along its own horizontal
// direction, whichever way the viewer looks.
TEST(Collision, TurnedViewerSweepsAlongTheMotion)
{
    // A quarter turn about +y takes the viewing direction from -z to -x and the viewer's right
    // from +x to -z.
    const double quarter = std::numbers::pi / 2;
    struct Case {
        const char* name;
        qwk::Point3D eye;
        Quad wall;
        qwk::Point3D motion;
        bool stopped;
        qwk::Point3D expected;
    };
    const Case cases[] = {
        {"a wall ahead of a viewer looking along -x", {0, 0, 0}, wallX(-1), {-2, 0, 0}, true, {-0.75, 0, 0}},
        {"a wall behind the turned viewer", {0, 0, 0}, wallX(1), {-2, 0, 0}, false, {-2, 0, 0}},
        {"a wall to the right of the turned viewer, moving right",
         {0, 0, 0},
         wallZ(-1),
         {0, 0, -2},
         true,
         {0, 0, -0.75}},
        {"a wall to the right, moving forward", {0, 0, 0}, wallZ(-1), {-2, 0, 0}, false, {-2, 0, 0}},
        {"the viewer away from the origin", {10, 0, 3}, wallX(9), {-2, 0, 0}, true, {-0.75, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollideFixture f;
        f.placeViewer(c.eye, quarter);
        // The wall is shifted by the eye's z so that it stays centred on the viewer. For the eye
        // at (10, 0, 3) the wall at x = 9 then spans z from -2 to 8 and is 1 ahead, which again
        // allows 0.75. In the other cases the shift is zero.
        Quad wall = c.wall;
        for (qwk::Point3D& p : wall)
            p = p + qwk::Point3D(0, 0, c.eye.z);
        f.add(f.mesh({wall}));
        const Outcome out = f.collide(c.motion);
        EXPECT_TRUE(out.result);
        EXPECT_EQ(out.stopped, c.stopped);
        expectMotion(out.motion, c.expected);
    }
}

TEST(Collision, DiagonalMotionIsShortenedAlongItsDirection)
{
    // Moving along (-1, 0, -1) into the wall z = -1 from a turned viewer: the
    // sweep runs along the diagonal and stops where the avatar's box, turned
    // with it, meets the wall.
    CollideFixture f;
    // A yaw of 0.3 matches neither the world's axes nor the diagonal, so a sweep along the
    // viewer's direction would show up.
    f.placeViewer({0, 0, 0}, 0.3);
    f.add(f.mesh({wallZ(-1)}));
    const Outcome out = f.collide({-2, 0, -2});
    EXPECT_TRUE(out.result);
    EXPECT_TRUE(out.stopped);
    // Equal x and z mean that the motion was only shortened; sliding along the wall would change x
    // alone.
    EXPECT_NEAR(out.motion.x, out.motion.z, 1e-9) << "the direction is kept";
    EXPECT_NEAR(out.motion.y, 0.0, 1e-9);
    // A range and not a fixed value: the eye must get more than half way to the wall at z = -1 and
    // stay in front of it.
    EXPECT_LT(out.motion.z, -0.5);
    EXPECT_GT(out.motion.z, -1.0);
}

TEST(Collision, HierarchyCollectsWhatThePlainWalkCollects)
{
    // A bumpy grid of 2 × 30 × 30 triangles and a row of quads, under a
    // turned, stretched Transform; random sweeps in random frames collect
    // the same triangles in the same order through the mesh's hierarchy as
    // through the plain walk over both lists.
    CollideFixture f;
    auto* node = new vrml::RnBGeometry(nullptr, &f.pass.man, true);
    node->timeStamp = f.pass.now;
    const int side = 30;
    // The 31 × 31 = 961 grid points come first, row by row, followed by four corners for each of
    // the 30 quads. Both index setups below rely on this layout.
    std::vector<qwk::Point3D> corners;
    for (int r = 0; r <= side; ++r)
        for (int c = 0; c <= side; ++c)
            corners.emplace_back(c - 15.0, 0.5 * std::sin(c * 0.7) * std::cos(r * 0.4), r - 15.0);
    for (int c = 0; c < side; ++c)
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {1, 2}, {0, 2}})
            corners.emplace_back(c - 15.0 + dx, dy - 1.0, -15.0);
    drawtest::setVertices(node->geom(), corners);
    qwk::BgIndGridSetter grid(node->geom().triangles(), 0, 0, side + 1, side + 1, false, false);
    grid.buildTriangles();
    grid.commit(qwk::BgKind::TRIANGLES);
    std::vector<int> quadIndices;
    // The quad corners follow the grid, so their indices run from 961 to 1080.
    for (int i = 0; i < 4 * side; ++i)
        quadIndices.push_back((side + 1) * (side + 1) + i);
    qwk::BgIndSetter quads(node->geom().quads(), qwk::BgKind::QUADS, 0, 0);
    quads.setIndexArray(static_cast<int>(quadIndices.size()), quadIndices.data());
    quads.commit();
    // Recomputed only once all vertices are set, since the box must cover the grid and the quads.
    node->geom().verts().resetBoundingBox();

    vrml::RnTransform* t = f.pass.make<vrml::RnTransform>();
    qwk::Matrix4D m;
    m.setIdentity();
    m.translate(qwk::Point3D(2, -1, 3));
    m.rotate(qwk::Rotation3D(qwk::Point3D(0.3, 1, 0.2), 0.7));
    // The unequal factors make the mapping more than a rigid motion, so lengths and angles differ
    // between mesh and world.
    m.scale(qwk::Point3D(1.5, 0.7, 1.2));
    t->setMatrix(m);
    f.add(node, &t->children);
    f.pass.scene->children.append(t);
    // The records read from the root below are filled by a frame pass, so the scene has to be
    // complete before it.
    f.pass.frame();
    const vrml::ErShape& shape = *f.pass.root().groups().front()->shapes().front();
    vrml::ErBGeometry& mesh = *shape.geometry->meshRecord();

    // A fixed seed repeats the same sweeps on every run, so a failing index from the trace can be
    // run again.
    std::mt19937 random(38);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // One traverse serves all 300 sweeps, so anything it carried over from one to the next would
    // show as a difference.
    vrml::CollideTraverse traverse(&f.pass.man);
    int partial = 0;
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        qwk::Matrix4D viewer;
        viewer.setIdentity();
        // Places the eye within 15 of the origin in x and z and within 2 in y; the yaw of up to
        // 6.3 covers a full turn and the pitch stays within half a radian either way.
        viewer.translate(qwk::Point3D(30 * unit(random) - 15, 4 * unit(random) - 2, 30 * unit(random) - 15));
        viewer.rotate(qwk::Rotation3D(qwk::Point3D(0, 1, 0), 6.3 * unit(random)));
        viewer.rotate(qwk::Rotation3D(qwk::Point3D(1, 0, 0), unit(random) - 0.5));
        qwk::Matrix4D view;
        view.setInverse(viewer);
        // The random values are drawn once into constants, so that both sweeps below get the same
        // setup.
        const double length = 3 * unit(random);
        const bool towards = unit(random) < 0.7;
        const bool terrain = unit(random) < 0.5;
        vrml::CollideSweep byTree;
        vrml::CollideSweep byWalk;
        for (vrml::CollideSweep* sweep : {&byTree, &byWalk})
            sweep->setup(0.25, 1.6, 0.75, length, towards, terrain, view, viewer);
        traverse.collectShape(byTree, *shape.geometry, shape);
        // Triangles before quads: the comparison goes by position, so the walk has to visit the
        // lists in the order in which collectShape delivers them.
        traverse.collectFaces(byWalk, mesh.mesh().triangles(), shape);
        traverse.collectFaces(byWalk, mesh.mesh().quads(), shape);
        // The walk also keeps triangles that pass the box on a slant without
        // meeting it; within the box both agree piece for piece.
        EXPECT_LE(byTree.triangles.count(), byWalk.triangles.count());
        const vrml::ClipTriangles fromTree = insideBox(byTree.triangles, byTree.sweepBox);
        const vrml::ClipTriangles fromWalk = insideBox(byWalk.triangles, byWalk.sweepBox);
        // Fatal, because the loop below reads both point lists with the walk's count.
        ASSERT_EQ(fromTree.count(), fromWalk.count());
        EXPECT_EQ(fromTree.shapes, fromWalk.shapes);
        // Points are compared without a tolerance: both ways must take the same triangles through
        // the same arithmetic.
        for (int p = 0; p < fromWalk.points.count(); ++p)
            ASSERT_EQ(fromTree.points.get(p), fromWalk.points.get(p)) << "point " << p;
        // Counts sweeps that kept something inside the box while collecting fewer than the grid's
        // 2 × 30 × 30 = 1800 triangles.
        if (fromWalk.count() > 0 && byWalk.triangles.count() < 2 * side * side)
            ++partial;
    }
    // Guards the test itself: if nearly all sweeps met nothing or the whole mesh, the comparisons
    // above would prove little.
    EXPECT_GT(partial, 50) << "most sweeps meet part of the mesh";
}
