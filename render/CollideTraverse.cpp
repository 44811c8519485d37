#include "render/CollideTraverse.h"

#include "geometry/BgGeom.h"
#include "geometry/BgIndTriangleIter.h"
#include "render/CollideSweep.h"
#include "render/ErGeometry.h"
#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/MeshBvh.h"
#include "render/ShapeNodes.h"
#include "render/SweepFrame.h"

#include <algorithm>
#include <cmath>

namespace vrml {

namespace {

// Of the motion's length: far above the rounding of the sweep's offsets, far
// below any distance a viewer notices.
constexpr double kRoundingShare = 1e-12;

// Whether the matrix's linear part has an inverse worth trusting.
bool invertible(const qwk::Matrix4D& m)
{
    const double det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                       m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                       m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    return std::isfinite(det) && std::fabs(det) > 1e-30;
}

// Whether the triangle lies wholly at or beyond one face of the box.
bool outside(const qwk::DBoundingBox& box, const qwk::Point3D& a, const qwk::Point3D& b,
             const qwk::Point3D& c)
{
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = box.min.component(axis);
        const double hi = box.max.component(axis);
        const double pa = a.component(axis);
        const double pb = b.component(axis);
        const double pc = c.component(axis);
        if ((pa >= hi && pb >= hi && pc >= hi) || (pa <= lo && pb <= lo && pc <= lo))
            return true;
    }
    return false;
}

} // namespace

void CollideTraverse::collectTriangle(CollideSweep& sweep, const qwk::Matrix4D& toSweep, double f,
                                      RnShape* shape, const qwk::Point3D& a, const qwk::Point3D& b,
                                      const qwk::Point3D& c)
{
    const qwk::Point3D pa = toSweep.transformPoint(a * f);
    const qwk::Point3D pb = toSweep.transformPoint(b * f);
    const qwk::Point3D pc = toSweep.transformPoint(c * f);
    if (!outside(sweep.sweepBox, pa, pb, pc))
        sweep.triangles.add(shape, pa, pb, pc);
}

bool CollideTraverse::collideLayer(const qwk::Point3D&, qwk::Point3D& motion, bool terrainFollowing,
                                   bool& stopped, const ErLayer& layer)
{
    stopped = false;
    if (!layer.active)
        return false;
    // The sweep runs along -z of a frame turned towards the motion, so that
    // walls ahead of a turned viewer stop it and walls beside it do not.
    const SweepFrame frame(layer.viewMatrix, motion);
    const qwk::Point3D& m = frame.motion();
    const double length = frame.horizontalLength();
    const double s = m.z < 0.0 ? -1.0 : 1.0;

    CollideSweep sweep;
    sweep.setup(layer.avatarSize[0], layer.avatarSize[1], layer.avatarSize[2], length, s < 0.0,
                terrainFollowing, frame.layerToSweep(layer.viewMatrix),
                frame.sweepToLayer(layer.viewerMatrix));
    for (const auto& group : layer.layoutGroups)
        if (group->rootGroup)
            collectGroup(sweep, *group->rootGroup);
    sweep.clipToCorridor();
    if (sweep.triangles.empty() && !terrainFollowing)
        return true;

    qwk::Point3D direction(m.x, 0.0, m.z);
    direction.normalize();
    const double y0 = m.y;
    auto result = [&]() {
        qwk::Point3D corrected = direction * (s * sweep.forwardOffset);
        corrected.y = sweep.verticalOffset + y0;
        motion = frame.toLayer(corrected);
        return sweep.forwardOffset != 0.0;
    };
    double remaining = length;
    // The distance each step covers is a difference of offsets and can fall
    // short of the step by a rounding error; a remainder that small counts as
    // used up, or the next step would cover nothing and report a stop.
    const double usedUp = length * kRoundingShare;
    bool blocked = false;
    for (;;) {
        const double t = std::min(remaining, sweep.radius);
        const double a = sweep.advance(t, s, blocked);
        if (a <= 0.0 || blocked) {
            stopped = true;
            return result();
        }
        remaining -= a;
        if (remaining <= usedUp)
            return result();
    }
}

void CollideTraverse::collectGroup(CollideSweep& sweep, const ErGroup& group)
{
    const qwk::DBoundingBox& box = group.bounds;
    if (!box.valid || box.empty || !box.intersects(sweep.worldBox))
        return;
    if (group.proxyGroup) {
        collectGroup(sweep, *group.proxyGroup);
        return;
    }
    for (const auto& shape : group.shapes())
        if (shape->geometry)
            collectShape(sweep, *shape->geometry, *shape);
    for (const auto& child : group.groups())
        collectGroup(sweep, *child);
}

void CollideTraverse::collectShape(CollideSweep& sweep, ErGeometry& geometry, const ErShape& shape)
{
    if (geometry.kind() == kErText)
        return;
    ErBGeometry* drawn = geometry.meshRecord();
    if (!drawn)
        return;
    // A surface drawn as lines is met as the surface it is.
    ErBGeometry* mesh = &drawn->collisionSurface();
    // Line and point geometry keeps only its line list: no surface to collect.
    qwk::BgGeom& tables = mesh->mesh();
    if (tables.triangles().indexCount() == 0 && tables.quads().indexCount() == 0)
        return;
    // The mesh's hierarchy is asked with the sweep box carried into the
    // mesh's own coordinates; a shape matrix that cannot be inverted gets
    // the plain walk over every triangle.
    const qwk::Matrix4D toSweep = sweep.viewMatrix * shape.matrix;
    const double f = shape.scaleFactor;
    qwk::Matrix4D scale;
    scale.setScale(qwk::Point3D(f, f, f));
    const qwk::Matrix4D meshToSweep = toSweep * scale;
    if (!invertible(meshToSweep)) {
        collectFaces(sweep, tables.triangles(), shape);
        collectFaces(sweep, tables.quads(), shape);
        return;
    }
    qwk::Matrix4D sweepToMesh;
    sweepToMesh.setInverse(meshToSweep);
    qwk::DBoundingBox box = sweep.sweepBox;
    box.transform(sweepToMesh);
    RnShape* node = asRnShape(shape.renderNode());
    mesh->triangleTree().forEachTriangleInBox(
        box, [&](const MeshTriangle& t) { collectTriangle(sweep, toSweep, f, node, t.a, t.b, t.c); });
}

void CollideTraverse::collectFaces(CollideSweep& sweep, qwk::BgInd& list, const ErShape& shape)
{
    const qwk::Matrix4D toSweep = sweep.viewMatrix * shape.matrix;
    RnShape* node = asRnShape(shape.renderNode());
    for (qwk::BgIndTriangleIter it(list); it.isValid(); it.next())
        collectTriangle(sweep, toSweep, shape.scaleFactor, node, it.corner0(), it.corner1(), it.corner2());
}

} // namespace vrml
