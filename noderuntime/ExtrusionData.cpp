/*
 * Builds the mesh of a two-dimensional cross section swept along a spine, with optional caps at
 * both ends. buildVertices has to run first: it computes a frame for each spine point, places one
 * scaled and rotated copy of the section there, and keeps the points, cap outlines and counts in
 * members. The triangle and line builders read that state and produce nothing when the counts are
 * zero. Point i of ring d has index d * c + i, where c is the number of section points, and the
 * index arithmetic relies on this order.
 */
#include "noderuntime/ExtrusionData.h"

#include "base/BoundingBox.h"
#include "base/Rotation3D.h"
#include "docmodel/GenValue.h"
#include "geometry/AgTable.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndGridSetter.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "geometry/GeomHelpers.h"
#include "geometry/ListFiller.h"
#include "geometry/NurbsLimits.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vrml {

namespace {

constexpr double kTolerance = 1e-5;

qwk::Point3D cross(const qwk::Point3D& a, const qwk::Point3D& b)
{
    qwk::Point3D out;
    out.setCross(a, b);
    return out;
}

qwk::Point3D normalized(qwk::Point3D p)
{
    p.normalize();
    return p;
}

// The Z axis of a straight spine along direction y.
qwk::Point3D straightZ(const qwk::Point3D& y)
{
    // A spine along the X axis needs its own answer: for (1, 0, 0) the general line below would
    // return (1, 0, 0) again, and the cross product that yields the section's X axis would vanish.
    // For (0, 1, 0) the general line gives (0, 0, 1).
    if (std::fabs(y.y) <= kTolerance && std::fabs(y.z) <= kTolerance)
        return {0.0, 1.0, 0.0};
    return {y.x, -y.z, y.y};
}

// A per-ring list (scale or orientation): none, one for all, or one per
// spine point; false when it holds more than one but fewer than rings.
template <class List> bool usableForRings(const List* list, int rings)
{
    return list->count() <= 1 || list->count() >= rings;
}

// The list must not be empty; placeCrossSection checks the count before calling.
template <class List> auto entryForRing(const List& list, int ring)
{
    return list.get(list.count() == 1 ? 0 : ring);
}

} // namespace

// Stretches the outline's bounding rectangle to the range 0 to 1 on each axis separately. If x
// runs from -2 to 2, a point at x = 1 gets (1 + 2) * 0.25 = 0.75. The y of an outline point is the
// section's Z direction, hence the names.
void computeCapTexCoords(const qwk::Point2DList& outline, qwk::Point2DList& out)
{
    out.clear();
    if (outline.count() == 0)
        return;
    double minX = outline.get(0).x;
    double maxX = minX;
    double minZ = outline.get(0).y;
    double maxZ = minZ;
    for (int k = 1; k < outline.count(); ++k) {
        const qwk::Point2D p = outline.get(k);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.y);
        maxZ = std::max(maxZ, p.y);
    }
    const double w = maxX - minX;
    const double d = maxZ - minZ;
    // An extent within the tolerance is used as the factor itself instead of being inverted. This
    // avoids a division by zero, and the coordinates on that axis come out practically 0.
    const double fx = std::fabs(w) > kTolerance ? 1.0 / w : w;
    const double fz = std::fabs(d) > kTolerance ? 1.0 / d : d;
    for (int k = 0; k < outline.count(); ++k) {
        const qwk::Point2D p = outline.get(k);
        out.add(qwk::Point2D((p.x - minX) * fx, (p.y - minZ) * fz));
    }
}

ExtrusionData::ExtrusionData(PNode* owner)
    : X3DGeometryData(owner), ccw_(cacheValue(owner, L"ccw")), solid_(cacheValue(owner, L"solid")),
      convex_(cacheValue(owner, L"convex")), creaseAngle_(cacheValue(owner, L"creaseAngle")),
      beginCap_(cacheValue(owner, L"beginCap")), endCap_(cacheValue(owner, L"endCap")),
      crossSection_(cacheValue(owner, L"crossSection")), scale_(cacheValue(owner, L"scale")),
      orientation_(cacheValue(owner, L"orientation")), spine_(cacheValue(owner, L"spine"))
{
}

bool ExtrusionData::isCcw() const
{
    return boolOf(ccw_);
}

bool ExtrusionData::isSolid() const
{
    return boolOf(solid_);
}

// A crease angle of zero or less means flat shading.
bool ExtrusionData::isFlatShaded() const
{
    return doubleOf(creaseAngle_) <= 0.0;
}

void ExtrusionData::getVertexFormat(int& perVertex, int& perIndex, int& texSets) const
{
    X3DGeometryData::getVertexFormat(perVertex, perIndex, texSets);
    // Side and caps use the same vertices but need different texture coordinates there, so the
    // coordinates are stored per index as well.
    perIndex |= qwk::AgTable::TEXCOORD;
}

void ExtrusionData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    // These four fields determine the vertex positions. The ones in the second list do not enter
    // computeRings.
    if (rebuildMeshOnChange(geometryNode, fieldName, {L"crossSection", L"scale", L"orientation", L"spine"}))
        return;
    dropMeshOnChange(geometryNode, fieldName, false,
                     {L"ccw", L"solid", L"creaseAngle", L"beginCap", L"convex", L"endCap"});
}

// The zero counts are what the index builders test, so clearing also keeps them from reading
// points of an earlier build.
void ExtrusionData::clearWork()
{
    ringPoints_.clear();
    beginCapOutline_.clear();
    endCapOutline_.clear();
    crossSectionCount_ = 0;
    ringCount_ = 0;
    startDirection_ = qwk::Point3D();
}

// Compares neighbours only, so a closed spine keeps its repeated end point, which
// computeSpineFrames needs to recognise the closure.
void ExtrusionData::removeCoincidentSpinePoints(const qwk::Point3DList& spine, qwk::Point3DList& out)
{
    out.clear();
    for (int i = 0; i < spine.count(); ++i)
        if (i == 0 || !spine.get(i).nearlyEquals(spine.get(i - 1)))
            out.add(spine.get(i));
}

// Works out one Y axis (along the spine) and one Z axis (normal to its bend) per distinct point,
// then spreads them over the full spine so that both outputs have one entry per spine point.
bool ExtrusionData::computeSpineFrames(const qwk::Point3DList& distinct, const qwk::Point3DList& spine,
                                       std::vector<qwk::Point3D>& yAxes, std::vector<qwk::Point3D>& zAxes)
{
    const int m = distinct.count();
    if (m == 0 || spine.count() == 0)
        return false;
    std::vector<qwk::Point3D> y(static_cast<size_t>(m));
    std::vector<qwk::Point3D> z(static_cast<size_t>(m));
    auto d = [&](int i) { return distinct.get(i); };
    if (m == 1) {
        // Without a direction the section lies in the XZ plane, since cross(y, z) is then the X
        // axis.
        y[0] = {0.0, 1.0, 0.0};
        z[0] = {0.0, 0.0, 1.0};
    } else if (m == 2) {
        y[0] = y[1] = normalized(d(1) - d(0));
        z[0] = z[1] = straightZ(y[0]);
    } else {
        const bool closed = d(0).nearlyEquals(d(m - 1));
        for (int i = 0; i < m; ++i) {
            if (i > 0 && i < m - 1) {
                // Y follows the chord between both neighbours, Z is perpendicular to the two
                // adjoining segments. For (0,0,0), (0,1,0), (1,1,0) the middle point gets Y along
                // (1,1,0) and Z = (0,0,-1).
                y[size_t(i)] = d(i + 1) - d(i - 1);
                z[size_t(i)] = cross(d(i + 1) - d(i), d(i - 1) - d(i));
            } else if (closed) {
                // Both ends of a closed spine use the same neighbours, the second point and the
                // last but one, so the first and last rings get matching frames at the seam.
                y[size_t(i)] = d(1) - d(m - 2);
                z[size_t(i)] = cross(d(1) - d(0), d(m - 2) - d(0));
            } else if (i == 0) {
                // An open end has a single neighbour: Y follows the only segment, and Z is the one
                // of the adjacent inner point.
                y[0] = d(1) - d(0);
                z[0] = cross(d(2) - d(1), d(0) - d(1));
            } else {
                y[size_t(i)] = d(m - 1) - d(m - 2);
                z[size_t(i)] = cross(d(m - 1) - d(m - 2), d(m - 3) - d(m - 2));
            }
            y[size_t(i)].normalize();
            z[size_t(i)].normalize();
        }
        // Collinear neighbours leave Z undefined: borrow from the previous
        // point, then the next; a wholly straight spine takes the straight rule.
        for (int i = 1; i < m; ++i)
            if (z[size_t(i)].isNearZero())
                z[size_t(i)] = z[size_t(i - 1)];
        for (int i = m - 2; i >= 0; --i)
            if (z[size_t(i)].isNearZero())
                z[size_t(i)] = z[size_t(i + 1)];
        // After both passes the first axis can only be near zero if no point had a usable one.
        if (z[0].isNearZero()) {
            z[0] = straightZ(y[0]);
            for (auto& axis : z)
                axis = z[0];
        }
        // Where the spine starts to bend the other way, the cross product changes sign, which
        // would turn the section by half a turn between two rings. Each axis is therefore compared
        // with its already corrected predecessor: (0,0,-1) after (0,0,1) has dot product -1 and is
        // negated.
        for (int i = 1; i < m; ++i)
            if (z[size_t(i)].dot(z[size_t(i - 1)]) < 0.0)
                z[size_t(i)] = z[size_t(i)] * -1.0;
    }
    // Coincident spine points share the frame of their distinct point.
    yAxes.assign(size_t(spine.count()), {});
    zAxes.assign(size_t(spine.count()), {});
    int at = 0;
    for (int k = 0; k < spine.count(); ++k) {
        // Advances at the same places where removeCoincidentSpinePoints kept a point: a spine A,
        // A, B uses the frames 0, 0, 1.
        if (k > 0 && !spine.get(k).nearlyEquals(spine.get(k - 1)))
            at = std::min(at + 1, m - 1);
        yAxes[size_t(k)] = y[size_t(at)];
        zAxes[size_t(k)] = z[size_t(at)];
    }
    return true;
}

// Appends one ring: each section point is scaled, laid out along X and Z, rotated if there is an
// orientation, and moved to the spine point. computeRings must have checked the lists, which are
// dereferenced here without a test.
void ExtrusionData::placeCrossSection(int ring, const qwk::Point3D& y, const qwk::Point3D& z,
                                      const qwk::Point3D& spinePoint)
{
    const qwk::Point3D x = cross(y, z);
    const qwk::Point2DList& section = *crossSection_->getPoint2DList();
    const qwk::Point2DList& scale = *scale_->getPoint2DList();
    const qwk::Rotation3DList& orientation = *orientation_->getRotation3DList();
    const qwk::Point2D factor = scale.count() > 0 ? entryForRing(scale, ring) : qwk::Point2D(1.0, 1.0);
    const bool rotated = orientation.count() > 0;
    const qwk::Rotation3D rotation = rotated ? entryForRing(orientation, ring) : qwk::Rotation3D();
    // With a single spine point both flags are true, and the one ring fills both cap outlines. The
    // outlines hold scaled but unrotated points, as they serve only for texture coordinates.
    const bool first = ring == 0;
    const bool last = ring == ringCount_ - 1;
    for (int i = 0; i < section.count(); ++i) {
        const qwk::Point2D p = section.get(i);
        const qwk::Point2D scaled(p.x * factor.x, p.y * factor.y);
        if (first)
            beginCapOutline_.add(scaled);
        if (last)
            endCapOutline_.add(scaled);
        qwk::Point3D offset = x * scaled.x + z * scaled.y;
        if (rotated)
            rotation.rotatePoint(offset);
        ringPoints_.add(spinePoint + offset);
    }
}

bool ExtrusionData::computeRings()
{
    const qwk::Point2DList* section = crossSection_ ? crossSection_->getPoint2DList() : nullptr;
    const qwk::Point2DList* scale = scale_ ? scale_->getPoint2DList() : nullptr;
    const qwk::Rotation3DList* orientation = orientation_ ? orientation_->getRotation3DList() : nullptr;
    const qwk::Point3DList* spine = spine_ ? spine_->getPoint3DList() : nullptr;
    // Scale and orientation have to be present as lists but may be empty, which means a factor of
    // 1 and no rotation. Section and spine need at least one point.
    if (!section || !scale || !orientation || !spine || section->count() == 0 || spine->count() == 0)
        return false;
    const int n = spine->count();
    if (!usableForRings(scale, n) || !usableForRings(orientation, n))
        return false;
    // Both counts come from a file: a product past the grid cap would ask
    // for more memory than any scene can use.
    if (static_cast<int64_t>(section->count()) * n > qwk::kNurbsMaxGridPoints)
        return false;
    qwk::Point3DList distinct;
    removeCoincidentSpinePoints(*spine, distinct);
    std::vector<qwk::Point3D> yAxes;
    std::vector<qwk::Point3D> zAxes;
    if (!computeSpineFrames(distinct, *spine, yAxes, zAxes))
        return false;
    // Has to be set before the loop, because placeCrossSection recognises the last ring by it.
    ringCount_ = n;
    for (int j = 0; j < n; ++j)
        placeCrossSection(j, yAxes[size_t(j)], zAxes[size_t(j)], spine->get(j));
    crossSectionCount_ = section->count();
    startDirection_ = {0.0, 0.0, 1.0};
    // A spine that collapses to one point has no direction, so the first ring's own normal takes
    // its place. With two or more distinct points the spine's first step replaces it.
    if (ringPoints_.count() >= 3)
        startDirection_ = qwk::triangleNormal(ringPoints_.get(0), ringPoints_.get(1), ringPoints_.get(2));
    if (distinct.count() >= 2)
        startDirection_ = spine->get(1) - spine->get(0);
    return true;
}

void ExtrusionData::buildVertices(qwk::BgVerts& verts)
{
    // The table is emptied before anything is computed, so rejected input leaves no vertices
    // behind.
    verts.table().setSize(0);
    verts.resetBoundingBox();
    clearWork();
    if (!computeRings()) {
        clearWork();
        return;
    }
    qwk::BgVertsSetter setter(verts);
    setCoordsInFormat(*this, setter, ringPoints_);
    setter.setGridTexCoords(0, true, crossSectionCount_, ringCount_);
    verts.resetBoundingBox();
    setter.commit();
}

void ExtrusionData::buildTriangleIndices(qwk::BgInd& triangles)
{
    triangles.clear();
    if (ringCount_ == 0 || crossSectionCount_ == 0)
        return;
    const int c = crossSectionCount_;
    // First vertex of the last ring: 4 section points and 3 rings give 8.
    const int e = c * (ringCount_ - 1);
    // Tells the grid setter whether the sweep ends where it began. A single ring is compared with
    // itself and counts as coinciding.
    bool ringsCoincide = true;
    for (int i = 0; i < c && ringsCoincide; ++i)
        ringsCoincide = ringPoints_.get(i) == ringPoints_.get(e + i);
    const VertexFormat format = vertexFormatOf(*this);
    {
        qwk::BgIndGridSetter side(triangles, format.perIndex, format.texSets, c, ringCount_, true,
                                  ringsCoincide);
        side.buildTriangles();
        // The side's corners carry the grid coordinates of their vertices.
        const qwk::IntegerList& corners = side.indices();
        qwk::Point2DList sideCoords;
        {
            qwk::ListFiller<qwk::Point2DList, qwk::Point2D> filler(sideCoords, corners.count());
            for (int p = 0; p < corners.count(); ++p)
                filler.add(triangles.verts().texCoordAt(corners.get(p), 0));
        }
        side.rows().setTexCoords(0, sideCoords);
        side.computeGridNormals();
        side.applyCreaseAngle(doubleOf(creaseAngle_));
        side.commit(qwk::BgKind::TRIANGLES);
    }
    // Fewer than three points enclose no area, and the normals below read three points of a ring.
    if (c < 3)
        return;
    const qwk::Point3D m0 = qwk::triangleNormal(ringPoints_.get(0), ringPoints_.get(1), ringPoints_.get(2));
    const qwk::Point3D mE =
        qwk::triangleNormal(ringPoints_.get(e), ringPoints_.get(e + 1), ringPoints_.get(e + 2));
    // Tells whether the section's winding faces along the spine. The begin cap must face backward
    // and the end cap forward, so exactly one of them is reversed. With m0 = (0,1,0) and a start
    // direction of (0,1,0), the begin cap is reversed with normal (0,-1,0) and the end cap keeps
    // its order.
    const bool forwardFirst = m0.dot(startDirection_) > 0.0;
    auto writeCap = [&](const qwk::Point2DList& outline, int first, bool reversed,
                        const qwk::Point3D& normal) {
        qwk::Point2DList coords;
        computeCapTexCoords(outline, coords);
        std::vector<int> indices;
        qwk::Point2DList ordered;
        // Indices and texture coordinates are reordered together so each corner keeps its own
        // coordinate. For c = 4 and first = 8, the reversed order is 11, 10, 9, 8.
        for (int k = 0; k < c; ++k) {
            const int i = reversed ? c - 1 - k : k;
            indices.push_back(first + i);
            ordered.add(coords.get(i));
        }
        qwk::BgIndSetter cap(triangles, qwk::BgKind::POLYGON, format.perIndex, format.texSets);
        cap.setIndexArray(c, indices.data());
        cap.setTexCoords(0, ordered);
        cap.fillNormals(normal);
        cap.commit();
    };
    if (boolOf(beginCap_))
        writeCap(beginCapOutline_, 0, forwardFirst, forwardFirst ? m0 * -1.0 : m0);
    if (boolOf(endCap_))
        writeCap(endCapOutline_, e, !forwardFirst, forwardFirst ? mE : mE * -1.0);
}

// Draws the wireframe from the same rings: the grid of the sweep, plus a closed outline for each
// enabled cap.
void ExtrusionData::buildLineIndices(qwk::BgInd& lines)
{
    lines.clear();
    if (ringCount_ == 0 || crossSectionCount_ == 0)
        return;
    const int c = crossSectionCount_;
    const int e = c * (ringCount_ - 1);
    auto commit = [&](const std::vector<int>& indices) {
        if (indices.empty())
            return;
        qwk::BgIndSetter setter(lines, qwk::BgKind::LINES, qwk::AgTable::XYZ, 0);
        setter.setIndexArray(static_cast<int>(indices.size()), indices.data());
        setter.commit();
    };
    auto outline = [&](int first) {
        std::vector<int> indices;
        for (int k = 1; k < c; ++k)
            indices.insert(indices.end(), {first + k - 1, first + k});
        // Closes the loop from the last point back to the first: for c = 4 and first = 0 the pairs
        // are 0-1, 1-2, 2-3, 3-0.
        indices.insert(indices.end(), {first + c - 1, first});
        commit(indices);
    };
    if (boolOf(beginCap_))
        outline(0);
    std::vector<int> grid;
    for (int d = 0; d < ringCount_; ++d)
        for (int i = 0; i < c; ++i) {
            // Each vertex links to the next point of its ring and to the same point of the next
            // ring, where they exist. With c = 3 and two rings, vertex 1 gives 1-2 and 1-4, while
            // vertex 2 gives only 2-5, so rings are not closed here.
            const int v = d * c + i;
            if (i + 1 < c)
                grid.insert(grid.end(), {v, v + 1});
            if (d + 1 < ringCount_)
                grid.insert(grid.end(), {v, v + c});
        }
    commit(grid);
    if (boolOf(endCap_))
        outline(e);
}

} // namespace vrml
