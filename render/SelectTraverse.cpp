/*
 * Finds what lies under a window point by casting a ray through the layers of the last pass, from
 * the last drawn to the first. For each layout group, traverse sets the rays and descends through
 * groups, shapes and triangles, passing down a copied SelectParam that carries the path so far.
 * Every triangle hit ends in one of two recorders, chosen by the mode that pick or pickSensors
 * set. The recorders share the hit flag and best depth, so hits compete by depth within a layer,
 * and the entry points read the results only after the walk.
 */
#include "render/SelectTraverse.h"

#include "geometry/BgGeom.h"
#include "geometry/BgIndTriangleIter.h"
#include "geometry/PrimitiveBuilders.h"
#include "render/ErGeometry.h"
#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/MeshBvh.h"
#include "render/RenderMan.h"
#include "render/RenderNode.h"
#include "render/ShapeNodes.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace vrml {

namespace {

// Both bounds inclusive: a point on the right or top edge is inside.
bool insideViewport(double x, double y, const int viewport[4])
{
    // With x = 10 and width = 100, window columns 10 to 110 pass and 111 fails.
    return x >= viewport[0] && x <= viewport[0] + viewport[2] && y >= viewport[1] &&
           y <= viewport[1] + viewport[3];
}

// The line o + t·d carried from layer coordinates into a shape's geometry
// coordinates (before its scale factor and matrix); false when the shape's
// frame cannot be inverted reliably, and the caller walks every triangle.
bool lineIntoGeometry(const ErShape& shape, const qwk::Line3D& ray, qwk::Point3D& origin,
                      qwk::Point3D& direction)
{
    const qwk::Matrix4D& m = shape.matrix;
    const double f = shape.scaleFactor;
    // The last row must be exactly 0 0 0 1, because the direction below is carried by the upper
    // 3×3 part alone. A zero or non-finite factor has no usable reciprocal.
    if (f == 0.0 || !std::isfinite(f) || m.at(3, 0) != 0.0 || m.at(3, 1) != 0.0 || m.at(3, 2) != 0.0 ||
        m.at(3, 3) != 1.0)
        return false;
    qwk::Matrix4D inverse;
    inverse.setInverse(m);
    const qwk::Matrix4D check = m * inverse;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const double e = check.at(row, col) - (row == col ? 1.0 : 0.0);
            // Written as a negated comparison so that a NaN in the product is refused as well.
            if (!(std::fabs(e) <= 1e-9))
                return false;
        }
    // Triangles are scaled first and then put through the matrix, so the way back undoes the
    // matrix first. With factor 2 and a shift of 10 along x, geometry x = 1 lands at 12, and 12
    // returns as (12 - 10) / 2 = 1.
    origin = inverse.transformPoint(ray.origin) * (1.0 / f);
    const qwk::Point3D& d = ray.direction;
    // A direction takes no translation. It is left unnormalized, so a given t marks the same spot
    // on this line as on the layer's ray.
    direction = qwk::Point3D(inverse.at(0, 0) * d.x + inverse.at(0, 1) * d.y + inverse.at(0, 2) * d.z,
                             inverse.at(1, 0) * d.x + inverse.at(1, 1) * d.y + inverse.at(1, 2) * d.z,
                             inverse.at(2, 0) * d.x + inverse.at(2, 1) * d.y + inverse.at(2, 2) * d.z) *
                (1.0 / f);
    return true;
}

void emptyList(RNodePathList& list)
{
    list.assign(RNodePathList());
}

} // namespace

SelectParam::SelectParam()
{
    viewMatrix.setIdentity();
}

SelectParam::SelectParam(const SelectParam& other)
{
    copyFrom(other);
}

SelectParam& SelectParam::operator=(const SelectParam& other)
{
    copyFrom(other);
    return *this;
}

void SelectParam::copyFrom(const SelectParam& other)
{
    // Self-assignment leaves early, before the path and the sensor list would be assigned from
    // themselves.
    if (&other == this)
        return;
    sensorMode = other.sensorMode;
    nearestMode = other.nearestMode;
    perspective = other.perspective;
    path.assign(other.path);
    viewMatrix = other.viewMatrix;
    sensorPaths.assign(other.sensorPaths);
}

void SelectParam::pushNode(RenderNode* node)
{
    path.nodes.push_back(node);
}

void SelectParam::addSensorPaths(const std::vector<RenderNode*>& sensors)
{
    for (RenderNode* sensor : sensors) {
        // Each sensor starts from a fresh copy of the path, so siblings stay out of each other's
        // paths: path [G] with sensors S and T adds [G, S] and [G, T], and path itself stays [G].
        std::vector<RenderNode*> nodes = path.nodes;
        nodes.push_back(sensor);
        sensorPaths.add(nodes);
    }
}

SelectTraverse::SelectTraverse(RenderMan* manager) : manager_(manager)
{
    viewMatrix_.setIdentity();
}

void SelectTraverse::castRays(const ErLayer& layer, const int viewport[4], double x, double y,
                              bool perspective)
{
    // Offsets are taken from the viewport's centre: for x = 100, y = 50, width 800 and height 600
    // the centre is (500, 350), and window point (600, 350) becomes (100, 0).
    const double cx = viewport[0] + viewport[2] * 0.5;
    const double cy = viewport[1] + viewport[3] * 0.5;
    if (!perspective) {
        // Orthographic content is tested in pixels around its viewport's centre.
        eyeRay_.set(qwk::Point3D(x - cx, y - cy, 0.0), qwk::Point3D(0.0, 0.0, -1.0));
        worldRay_ = eyeRay_;
        return;
    }
    // The projection of a viewport spans the field of view over that
    // viewport's own height, so the ray does too.
    const qwk::Point3D d = layer.pixelToDirection(x - cx, y - cy, viewport[3]);
    eyeRay_.set(qwk::Point3D(), d);
    // The eye, at the origin of view space, and the point d are both carried as points, so the
    // viewer's translation applies to both and the line through them has the turned direction.
    const qwk::Point3D origin = layer.viewerMatrix.transformPoint(qwk::Point3D());
    worldRay_.setThrough(origin, layer.viewerMatrix.transformPoint(d));
}

bool SelectTraverse::traverse(int x, int y, SelectParam& param)
{
    // The best depth needs no reset, as the recorders read it only once the hit flag is set.
    hit_ = false;
    failure_.clear();
    const ErPassOutput& output = manager_->passOutput();
    for (auto it = output.drawOrder.rbegin(); it != output.drawOrder.rend(); ++it) {
        const ErLayer* layer = *it;
        // The axes overlay is the companion layer drawn with its layer's
        // camera. (The grid, drawn in the nested scene beside the editing
        // tools that are picked, is lines, which picking never tests.)
        if (!layer || !layer->pickable || layer->sharedCamera || !insideViewport(x, y, layer->viewport))
            continue;
        param.perspective = layer->perspective;
        viewMatrix_ = layer->viewMatrix;
        param.viewMatrix = layer->viewMatrix;
        try {
            for (const auto& group : layer->layoutGroups) {
                if (!insideViewport(x, y, group->viewport) || !group->rootGroup)
                    continue;
                // Each layout group gets its own copy and its own rays, because the rays depend on
                // the group's viewport. The hit state is not reset between groups, so a nearer hit
                // in a later group still replaces an earlier one.
                SelectParam copy(param);
                castRays(*layer, group->viewport, x, y, copy.perspective);
                visitGroup(*group->rootGroup, copy, *layer, true);
            }
        } catch (const std::exception& e) {
            // The walk ends here; what was recorded so far stands.
            failure_ = e.what();
            manager_->lastPickFailure = failure_;
            return hit_;
        }
        // A hit ends the walk at this layer. Depths of different layers are therefore never
        // compared: an upper layer wins even if its geometry lies farther from its own viewer.
        if (hit_)
            break;
    }
    return hit_;
}

bool SelectTraverse::rayHitsBoxSphere(const qwk::DBoundingBox& box) const
{
    // An invalid box counts as a miss, which skips the whole group or shape it belongs to.
    if (!box.valid)
        return false;
    // Worked in place as BoundingSphere::setFromBox and Line3D::closestPoint
    // do, operation for operation, so the answers are the same to the bit.
    const qwk::Point3D center((box.min.x + box.max.x) * 0.5, (box.min.y + box.max.y) * 0.5,
                              (box.min.z + box.max.z) * 0.5);
    // The squared half diagonal. A box from (0, 0, 0) to (2, 2, 2) gives 3, so a line parallel to
    // z through x = 2.5, y = 1 passes with 2.25 although it misses the box. This test may let too
    // much through; the triangles decide.
    const double radiusSquared =
        qwk::Point3D(center.x - box.max.x, center.y - box.max.y, center.z - box.max.z).lengthSquared();
    const qwk::Point3D& origin = worldRay_.origin;
    const qwk::Point3D& direction = worldRay_.direction;
    qwk::Point3D nearest = center;
    const double l = direction.dot(direction);
    // A ray without length keeps the centre as its nearest point and so passes. Otherwise f may be
    // negative: boxes behind the origin pass too, and the recorders drop their hits by depth.
    if (l > 0.0) {
        const double f =
            qwk::Point3D(center.x - origin.x, center.y - origin.y, center.z - origin.z).dot(direction) / l;
        nearest =
            qwk::Point3D(origin.x + f * direction.x, origin.y + f * direction.y, origin.z + f * direction.z);
    }
    return qwk::Point3D(nearest.x - center.x, nearest.y - center.y, nearest.z - center.z).lengthSquared() <=
           radiusSquared;
}

void SelectTraverse::visitGroup(const ErGroup& group, const SelectParam& param, const ErLayer& layer,
                                bool layoutRoot)
{
    if (!rayHitsBoxSphere(group.bounds))
        return;
    SelectParam copy(param);
    // A layout group's root stands for the layer itself and adds nothing to paths.
    if (!layoutRoot && group.renderNode() && group.renderNode()->owner())
        copy.pushNode(group.renderNode());
    // The order matters: the group's node is already on the path, so its sensors' paths run
    // through it, and the children copied below inherit these sensor paths.
    copy.addSensorPaths(group.sensorNodes());
    // A Collision node's proxy is not visited: picking tests what is drawn.
    for (const auto& child : group.groups())
        visitGroup(*child, copy, layer);
    for (const auto& shape : group.shapes()) {
        if (!rayHitsBoxSphere(shape->bounds))
            continue;
        SelectParam shapeParam(copy);
        // The shape ends the path reported for a hit. The sensor paths were built before this and
        // do not contain it.
        shapeParam.pushNode(shape->renderNode());
        visitShape(*shape, shapeParam, layer);
    }
}

void SelectTraverse::visitShape(ErShape& shape, const SelectParam& param, const ErLayer& layer)
{
    if (!shape.geometry)
        return;
    switch (shape.geometry->kind()) {
    case kErText:
        testText(shape, param, layer);
        break;
    case kErBox:
    case kErCone:
    case kErCylinder:
    case kErSphere:
    case kErMesh:
        // A geometry without a mesh record is passed over.
        if (ErBGeometry* mesh = shape.geometry->meshRecord())
            testMesh(shape, *mesh, param, layer);
        break;
    default:
        break;
    }
}

void SelectTraverse::testText(ErShape& shape, const SelectParam& param, const ErLayer& layer)
{
    const qwk::DBoundingBox& bounds = asErText(shape.geometry.get())->bounds;
    if (!bounds.valid || bounds.empty)
        return;
    // The whole box around the laid-out lines counts, between the letters too.
    qwk::BgGeom box;
    // The box is built from the extents alone and then moved into place: bounds from x = 1 to x =
    // 5 give a width of 4 and a shift of 3.
    qwk::buildBox(box, bounds.max - bounds.min, 0);
    box.translate(bounds.center());
    const MeshBvh triangles(box);
    triangles.forEachTriangle([&](const MeshTriangle& t) {
        testTriangle(shape, *t.list, t.positions, t.a, t.b, t.c, true, param, layer);
    });
}

void SelectTraverse::testMesh(ErShape& shape, ErBGeometry& mesh, const SelectParam& param,
                              const ErLayer& layer)
{
    // Lines and points are never tested: the tree covers the surface lists only.
    const MeshBvh& tree = mesh.triangleTree();
    const bool texCoords = mesh.texCoordSetsUsed() > 0;
    auto test = [&](const MeshTriangle& t) {
        testTriangle(shape, *t.list, t.positions, t.a, t.b, t.c, texCoords, param, layer);
    };
    qwk::Point3D origin;
    qwk::Point3D direction;
    // The line in geometry coordinates only narrows down the candidates. Both branches end in
    // testTriangle, which intersects in layer coordinates, so the fallback costs time but decides
    // hits by the same test.
    if (lineIntoGeometry(shape, worldRay_, origin, direction))
        tree.forEachTriangleNearLine(origin, direction, test);
    else
        tree.forEachTriangle(test);
}

void SelectTraverse::testTriangle(ErShape& shape, qwk::BgInd& list, const int positions[3],
                                  const qwk::Point3D& a, const qwk::Point3D& b, const qwk::Point3D& c,
                                  bool texCoords, const SelectParam& param, const ErLayer& layer)
{
    qwk::Triangle3D triangle(a, b, c);
    // Scale before matrix, the order that lineIntoGeometry undoes; changing one without the other
    // would make the tree offer the wrong triangles.
    triangle.scale(shape.scaleFactor);
    triangle.transform(shape.matrix);
    double t = 0.0;
    qwk::Point3D weights;
    if (!triangle.intersect(worldRay_.origin, worldRay_.direction, t, weights))
        return;
    const qwk::Point3D point = worldRay_.origin + t * worldRay_.direction;
    qwk::BgIndTriangleIter corners(list);
    // The index positions, not the corner points, lead to the triangle's normals and texture
    // coordinates, which are then blended with the weights of the hit.
    corners.seekTriangle(positions[0], positions[1], positions[2]);
    const qwk::Point3D normal = corners.normalAt(weights);
    const qwk::Point2D texPoint = texCoords ? corners.texCoordAt(weights) : qwk::Point2D();
    // The viewer looks down negative z, so a point at z = -5 in view space has depth 5 and one
    // behind the viewer has a negative depth.
    const double depth = -viewMatrix_.transformPoint(point).z;
    // With both modes set the nearest mode wins; with neither, the hit is not recorded.
    if (param.nearestMode)
        recordNearest(shape, point, normal, texPoint, depth, param.path, layer.key, shape.bounds);
    else if (param.sensorMode)
        recordSensorHit(shape, point, normal, texPoint, depth, param.path, param.sensorPaths, layer.key,
                        shape.bounds);
}

// Keeps a single best hit and overwrites all of its fields together. Depths 5, 5 and 3 in that
// order record the first, skip the second and replace it with the third; negative depths are
// ignored.
void SelectTraverse::recordNearest(ErShape& shape, const qwk::Point3D& point, const qwk::Point3D& normal,
                                   const qwk::Point2D& texPoint, double depth, const RNodePath& path,
                                   PLayer* layerKey, const qwk::DBoundingBox& box)
{
    // Of equal depths the first visited wins.
    if (depth < 0.0 || (hit_ && !(depth < bestDepth_)))
        return;
    bestDepth_ = depth;
    hitShape_ = &shape;
    hit_ = true;
    hitPoint_ = point;
    hitNormal_ = normal;
    hitTexPoint_ = texPoint;
    hitPath_.assign(path);
    layerKey_ = layerKey;
    hitBox_ = box;
}

void SelectTraverse::recordSensorHit(ErShape&, const qwk::Point3D& point, const qwk::Point3D& normal,
                                     const qwk::Point2D& texPoint, double depth, const RNodePath&,
                                     const RNodePathList& sensorPaths, PLayer*, const qwk::DBoundingBox&)
{
    if (depth < 0.0 || (hit_ && depth > bestDepth_))
        return;
    // Worked out before the flag and the depth are overwritten below, since it compares with the
    // previous best.
    const bool nearer = !hit_ || depth < bestDepth_;
    // Set for geometry without sensors too. Such a hit also ends the walk over the layers, so
    // sensors in a layer below stay out of reach.
    hit_ = true;
    bestDepth_ = depth;
    if (sensorPaths.count() == 0) {
        // Geometry without sensors hides the sensors behind it.
        emptyList(collectedPaths_);
        return;
    }
    if (nearer)
        emptyList(collectedPaths_);
    sensorHitPoint_ = point;
    sensorNormal_ = normal;
    sensorTexPoint_ = texPoint;
    // Two points on the ray, one direction length apart, in the same coordinates as the hit point.
    rayPoint1_ = worldRay_.origin;
    rayPoint2_ = worldRay_.origin + worldRay_.direction;
    // Hits at equal depth unite their sensor paths.
    for (int i = 0; i < sensorPaths.count(); ++i) {
        const RNodePath* path = sensorPaths.get(i);
        // One shape can be hit at the same depth more than once, for instance on an edge shared by
        // two triangles; its sensor paths are still listed once.
        if (!collectedPaths_.containsEqual(path))
            collectedPaths_.add(path->nodes);
    }
}

RnShape* SelectTraverse::pick(int x, int y, qwk::Point3D& point, qwk::Point3D& normal, qwk::Point2D& texPoint,
                              RNodePath& path, qwk::Matrix4D& matrix, PLayer*& layerKey,
                              qwk::DBoundingBox& box)
{
    SelectParam param;
    param.nearestMode = true;
    // The outputs are written only past this check, so a miss leaves the caller's values as they
    // were.
    if (!traverse(x, y, param) || !hitShape_)
        return nullptr;
    point = hitPoint_;
    normal = hitNormal_;
    texPoint = hitTexPoint_;
    layerKey = layerKey_;
    path.assign(hitPath_);
    // Computed from the recorded path, not taken from the shape's own record.
    matrix = hitPath_.getMatrix();
    box = hitBox_;
    return asRnShape(hitShape_->renderNode());
}

int SelectTraverse::pickSensors(int x, int y, qwk::Point3D& point, qwk::Point3D& normal,
                                qwk::Point2D& texPoint, RNodePathList& paths, qwk::Point3D& rayPoint1,
                                qwk::Point3D& rayPoint2)
{
    SelectParam param;
    param.sensorMode = true;
    if (!traverse(x, y, param) || collectedPaths_.count() == 0)
        return -1;
    point = sensorHitPoint_;
    normal = sensorNormal_;
    texPoint = sensorTexPoint_;
    rayPoint1 = rayPoint1_;
    rayPoint2 = rayPoint2_;
    // The longest paths belong to the innermost sensors, nearest the geometry.
    size_t longest = 0;
    for (int i = 0; i < collectedPaths_.count(); ++i)
        longest = std::max(longest, collectedPaths_.get(i)->nodes.size());
    emptyList(paths);
    for (int i = 0; i < collectedPaths_.count(); ++i)
        if (collectedPaths_.get(i)->nodes.size() == longest)
            paths.add(collectedPaths_.get(i)->nodes);
    // Counts all collected paths, not just those handed out: lengths 3, 3 and 5 put one path into
    // the list and return 3.
    return collectedPaths_.count();
}

bool SelectTraverse::pickPath(int x, int y, const RNodePath& path)
{
    qwk::Point3D point;
    qwk::Point3D normal;
    qwk::Point2D texPoint;
    RNodePathList paths;
    qwk::Point3D rayPoint1;
    qwk::Point3D rayPoint2;
    if (pickSensors(x, y, point, normal, texPoint, paths, rayPoint1, rayPoint2) == 0)
        return false;
    // Only the longest paths are in the list, so a shorter path of an outer sensor gives false
    // even when that sensor was collected.
    return paths.containsEqual(&path);
}

} // namespace vrml
