#include "render/CollideTraverse.h"

#include "geometry/BgGeom.h"
#include "geometry/BgIndTriangleIter.h"
#include "render/CollideSweep.h"
#include "render/ErGeometry.h"
#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/ShapeNodes.h"
#include "render/SweepFrame.h"

#include <algorithm>

namespace vrml {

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
    bool blocked = false;
    for (;;) {
        const double t = std::min(remaining, sweep.radius);
        const double a = sweep.advance(t, s, blocked);
        if (a <= 0.0 || blocked) {
            stopped = true;
            return result();
        }
        remaining -= a;
        if (remaining <= 0.0)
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
    ErBGeometry* mesh = geometry.meshRecord();
    if (!mesh)
        return;
    // Line and point geometry keeps only its line list: no surface to collect.
    collectFaces(sweep, mesh->mesh().triangles(), shape);
    collectFaces(sweep, mesh->mesh().quads(), shape);
}

void CollideTraverse::collectFaces(CollideSweep& sweep, qwk::BgInd& list, const ErShape& shape)
{
    const qwk::Matrix4D m = sweep.viewMatrix * shape.matrix;
    const double f = shape.scaleFactor;
    RnShape* node = asRnShape(shape.renderNode());
    const qwk::DBoundingBox& box = sweep.sweepBox;
    auto outside = [&box](const qwk::Point3D& a, const qwk::Point3D& b, const qwk::Point3D& c) {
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
    };
    for (qwk::BgIndTriangleIter it(list); it.isValid(); it.next()) {
        const qwk::Point3D a = m.transformPoint(it.corner0() * f);
        const qwk::Point3D b = m.transformPoint(it.corner1() * f);
        const qwk::Point3D c = m.transformPoint(it.corner2() * f);
        if (!outside(a, b, c))
            sweep.triangles.add(node, a, b, c);
    }
}

} // namespace vrml
