/*
 * Builds vertices, triangles and lines for flat shapes in the plane z = 0. Each buildVertices
 * collects its points in a list and hands it to writePoints, which fills the vertex table. The
 * index builders work from that table's row count, so the vertices must be built first. The point
 * order is a contract between the two steps: a fan needs its hub at vertex 0, and a ring needs
 * inner and outer points in turn.
 */
#include "noderuntime/Geometry2DData.h"

#include "base/BoundingBox.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"

#include <cmath>
#include <vector>

namespace vrml {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kCircleStep = 0.19634954084936207; // one 32nd of a turn
// Tied to kCircleStep and to the factor 0.03125 in addArc, which both stand for one 32nd. Changing
// one alone would leave circles open or make them overlap.
constexpr int kSegments = 32;

// The 33 points of a full circle of radius r, the last one closing it.
void addCircle(qwk::Point3DList& out, double r)
{
    double angle = 0.0;
    for (int k = 0; k <= kSegments; ++k) {
        out.add(qwk::Point3D(r * std::cos(angle), r * std::sin(angle), 0.0));
        // The angle is summed up, so the last point is computed near a full turn and may differ
        // from the first by rounding.
        angle += kCircleStep;
    }
}

// The 33 points of the arc from start to end, stepping a 32nd of the span.
void addArc(qwk::Point3DList& out, double r, double start, double end)
{
    // A span from 0 to 1.6 gives steps of 0.05 and 33 points, with both ends included.
    const double step = (end - start) * 0.03125;
    double angle = start;
    for (int k = 0; k <= kSegments; ++k) {
        out.add(qwk::Point3D(r * std::cos(angle), r * std::sin(angle), 0.0));
        angle += step;
    }
}

} // namespace

void addPlanePoints(qwk::Point3DList& out, const qwk::GenValue* value)
{
    const qwk::Point2DList* list = value ? value->getPoint2DList() : nullptr;
    if (!list)
        return;
    for (int i = 0; i < list->count(); ++i) {
        const qwk::Point2D p = list->get(i);
        out.add(qwk::Point3D(p.x, p.y, 0.0));
    }
}

// Gives the end angle that makes the arc run forward from start. Equal angles mean a full turn,
// and a smaller end is moved on by one turn: start 3 and end 1 give about 7.283, a span of about
// 4.283.
double arcEndAngle(double start, double end)
{
    if (end == start)
        return start + kTwoPi;
    if (end < start)
        return end + kTwoPi;
    return end;
}

void Geometry2DData::writePoints(qwk::BgVerts& verts, const qwk::Point3DList& points)
{
    // Emptied before the test for no points, so a shape that has become empty keeps no old
    // vertices and the index builders see a row count of 0.
    verts.table().setSize(0);
    verts.resetBoundingBox();
    if (points.count() == 0)
        return;
    qwk::BgVertsSetter setter(verts);
    setCoordsInFormat(*this, setter, points);
    // Surfaces all face +z, so one normal serves every vertex. The default texture coordinates are
    // derived from the bounding box, which must therefore cover all points first.
    if (isSurface()) {
        setter.table().fillNormals(qwk::Point3D(0.0, 0.0, 1.0));
        qwk::DBoundingBox box;
        box.reset();
        box.extendByPoints(points);
        setter.setDefaultTexCoords(0, box);
    }
    verts.resetBoundingBox();
    setter.commit();
}

void Geometry2DData::writeIndices(qwk::BgInd& target, int kind, const int* indices, int count)
{
    target.clear();
    // The target is already cleared here, so an empty request or an empty vertex table leaves no
    // indices behind. Callers may thus pass the data pointer of an empty vector.
    if (count <= 0 || target.verts().rowCount() == 0)
        return;
    const VertexFormat format = vertexFormatOf(*this);
    qwk::BgIndSetter setter(target, kind, format.perIndex, format.texSets);
    setter.setIndexArray(count, indices);
    setter.commit();
}

// Joins vertex 0 to each pair of neighbours after it: 5 vertices give (0, 1, 2), (0, 2, 3) and (0,
// 3, 4). Fewer than 3 vertices give no triangles.
void Geometry2DData::writeFanIndices(qwk::BgInd& triangles)
{
    const int n = triangles.verts().rowCount();
    std::vector<int> indices;
    for (int k = 2; k < n; ++k)
        indices.insert(indices.end(), {0, k - 1, k});
    writeIndices(triangles, qwk::BgKind::TRIANGLES, indices.data(), static_cast<int>(indices.size()));
}

// Joins the vertices in table order as one strip. Nothing closes the strip here, so closed shapes
// that use it must repeat their first point at the end, as addCircle and ArcClose2DData do.
void Geometry2DData::buildLineIndices(qwk::BgInd& lines)
{
    writeSequentialIndices(lines, qwk::BgKind::LINE_STRIP);
}

void Geometry2DData::writeSequentialIndices(qwk::BgInd& target, int kind)
{
    target.clear();
    if (target.verts().rowCount() == 0)
        return;
    const VertexFormat format = vertexFormatOf(*this);
    qwk::BgIndSetter setter(target, kind, format.perIndex, format.texSets);
    setter.setSequentialIndices();
    setter.commit();
}

void Geometry2DData::clearOnChange(RenderNode* geometryNode, const std::wstring& fieldName,
                                   std::initializer_list<const wchar_t*> names)
{
    // Names are compared exactly, and the mesh is cleared at most once per change. A field that is
    // not listed leaves the mesh alone.
    for (const wchar_t* name : names)
        if (fieldName == name) {
            clearMesh(geometryNode);
            return;
        }
}

ArcSpan2DData::ArcSpan2DData(PNode* owner, bool surface)
    : Geometry2DData(owner, surface), radius_(cacheValue(owner, L"radius")),
      startAngle_(cacheValue(owner, L"startAngle")), endAngle_(cacheValue(owner, L"endAngle"))
{
}

SolidPlane2DData::SolidPlane2DData(PNode* owner)
    : Geometry2DData(owner, true), solid_(cacheValue(owner, L"solid"))
{
}

bool SolidPlane2DData::isSolid() const
{
    return boolOf(solid_);
}

void Arc2DData::buildVertices(qwk::BgVerts& verts)
{
    const double start = doubleOf(startAngle_);
    qwk::Point3DList points;
    addArc(points, doubleOf(radius_), start, arcEndAngle(start, doubleOf(endAngle_)));
    writePoints(verts, points);
}

void Arc2DData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    clearOnChange(geometryNode, fieldName, {L"radius", L"startAngle", L"endAngle"});
}

ArcClose2DData::ArcClose2DData(PNode* owner)
    : ArcSpan2DData(owner, true), closureType_(cacheValue(owner, L"closureType"))
{
}

void ArcClose2DData::buildVertices(qwk::BgVerts& verts)
{
    const double r = doubleOf(radius_);
    const double start = doubleOf(startAngle_);
    const double end = arcEndAngle(start, doubleOf(endAngle_));
    qwk::Point3D centre(0.0, 0.0, 0.0);
    // Only the exact keyword makes a chord; any other text closes as a pie.
    if (closureType_ && closureType_->getString() == L"CHORD")
        centre = qwk::Point3D(r * (std::cos(start) + std::cos(end)) * 0.5,
                              r * (std::sin(start) + std::sin(end)) * 0.5, 0.0);
    qwk::Point3DList points;
    // The centre is added at both ends: first as the hub of the fan, last to close the outline
    // strip. That makes 35 vertices and 33 triangles, the last of which, (0, 33, 34), has no area
    // because vertex 34 repeats the hub.
    points.add(centre);
    addArc(points, r, start, end);
    points.add(centre);
    writePoints(verts, points);
}

void ArcClose2DData::buildTriangleIndices(qwk::BgInd& triangles)
{
    triangles.clear();
    if (meshNode())
        writeFanIndices(triangles);
}

void ArcClose2DData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    clearOnChange(geometryNode, fieldName, {L"radius", L"startAngle", L"endAngle", L"closureType"});
}

Circle2DData::Circle2DData(PNode* owner) : Geometry2DData(owner, false), radius_(cacheValue(owner, L"radius"))
{
}

void Circle2DData::buildVertices(qwk::BgVerts& verts)
{
    qwk::Point3DList points;
    addCircle(points, doubleOf(radius_));
    writePoints(verts, points);
}

void Circle2DData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    clearOnChange(geometryNode, fieldName, {L"radius"});
}

Disk2DData::Disk2DData(PNode* owner)
    : SolidPlane2DData(owner), outerRadius_(cacheValue(owner, L"outerRadius")),
      innerRadius_(cacheValue(owner, L"innerRadius"))
{
}

// The inner radius picks one of three layouts. Zero gives a centre and 33 rim points, 34 vertices
// in all. A positive value gives 33 pairs with the inner point first, 66 vertices. A negative
// value adds no points, which leaves the shape empty.
void Disk2DData::buildVertices(qwk::BgVerts& verts)
{
    const double inner = doubleOf(innerRadius_);
    const double outer = doubleOf(outerRadius_);
    qwk::Point3DList points;
    if (inner == 0.0) {
        points.add(qwk::Point3D(0.0, 0.0, 0.0));
        addCircle(points, outer);
    } else if (inner > 0.0) {
        double angle = 0.0;
        for (int k = 0; k <= kSegments; ++k) {
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            points.add(qwk::Point3D(inner * c, inner * s, 0.0));
            points.add(qwk::Point3D(outer * c, outer * s, 0.0));
            angle += kCircleStep;
        }
    }
    writePoints(verts, points);
}

void Disk2DData::buildTriangleIndices(qwk::BgInd& triangles)
{
    triangles.clear();
    if (!meshNode())
        return;
    // The same test as in buildVertices, repeated in buildLineIndices. All three must agree, since
    // it tells whether vertex 0 is the hub of a fan or the first inner point of a ring.
    if (doubleOf(innerRadius_) == 0.0) {
        writeFanIndices(triangles);
        return;
    }
    const int n = triangles.verts().rowCount();
    std::vector<int> strip;
    // Inner and outer vertices already alternate, so counting upwards forms the strip: 66 vertices
    // give 64 triangles. Rounding down to an even number keeps the pairs whole.
    for (int k = 0; k < 2 * (n / 2); ++k)
        strip.push_back(k);
    writeIndices(triangles, qwk::BgKind::TRIANGLE_STRIP, strip.data(), static_cast<int>(strip.size()));
}

void Disk2DData::buildLineIndices(qwk::BgInd& lines)
{
    lines.clear();
    const int n = lines.verts().rowCount();
    if (n == 0)
        return;
    std::vector<int> indices;
    if (doubleOf(innerRadius_) == 0.0) {
        // Starts at 1 to leave the centre out of the outline. The rim's last point already lies on
        // vertex 1, and returning to index 1 closes the outline on the very same vertex.
        for (int k = 1; k < n; ++k)
            indices.push_back(k);
        indices.push_back(1);
        writeIndices(lines, qwk::BgKind::OUTLINE_STRIP, indices.data(), static_cast<int>(indices.size()));
        return;
    }
    // Inner circle on the even vertices, outer on the odd ones; no spokes.
    for (int first = 0; first < 2; ++first)
        for (int k = first; k + 2 < n; k += 2)
            indices.insert(indices.end(), {k, k + 2});
    writeIndices(lines, qwk::BgKind::LINES, indices.data(), static_cast<int>(indices.size()));
}

void Disk2DData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    // innerRadius can switch between the fan and ring layouts, which changes the vertex count and
    // the kind of indices. outerRadius only moves points within a layout.
    if (rebuildMeshOnChange(geometryNode, fieldName, {L"innerRadius"}))
        return;
    clearOnChange(geometryNode, fieldName, {L"outerRadius"});
}

Polyline2DData::Polyline2DData(PNode* owner)
    : Geometry2DData(owner, false), lineSegments_(cacheValue(owner, L"lineSegments"))
{
}

void Polyline2DData::buildVertices(qwk::BgVerts& verts)
{
    qwk::Point3DList points;
    addPlanePoints(points, lineSegments_);
    writePoints(verts, points);
}

void Polyline2DData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    clearOnChange(geometryNode, fieldName, {L"lineSegments"});
}

Polypoint2DData::Polypoint2DData(PNode* owner)
    : Geometry2DData(owner, false), points_(cacheValue(owner, L"points"))
{
}

void Polypoint2DData::buildVertices(qwk::BgVerts& verts)
{
    verts.owner().markAsPoints();
    qwk::Point3DList points;
    addPlanePoints(points, points_);
    writePoints(verts, points);
}

void Polypoint2DData::buildLineIndices(qwk::BgInd& lines)
{
    // Replaces the inherited line strip, so the points are drawn singly and not joined.
    writeSequentialIndices(lines, qwk::BgKind::POINTS);
}

void Polypoint2DData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    clearOnChange(geometryNode, fieldName, {L"points"});
}

Rectangle2DData::Rectangle2DData(PNode* owner) : SolidPlane2DData(owner), size_(cacheValue(owner, L"size")) {}

void Rectangle2DData::buildVertices(qwk::BgVerts& verts)
{
    const qwk::Point2D size = size_ ? size_->getPoint2D() : qwk::Point2D(0.0, 0.0);
    // Absolute values keep the corners counter-clockwise as seen from +z, in line with the normal,
    // even for negative sizes: (-4, 2) gives half sizes 2 and 1 and a first corner at (-2, -1).
    const double hx = std::fabs(size.x * 0.5);
    const double hy = std::fabs(size.y * 0.5);
    qwk::Point3DList points;
    points.add(qwk::Point3D(-hx, -hy, 0.0));
    points.add(qwk::Point3D(hx, -hy, 0.0));
    points.add(qwk::Point3D(hx, hy, 0.0));
    points.add(qwk::Point3D(-hx, hy, 0.0));
    writePoints(verts, points);
}

void Rectangle2DData::buildTriangleIndices(qwk::BgInd& triangles)
{
    triangles.clear();
    if (!meshNode())
        return;
    static constexpr int kQuad[4] = {0, 1, 2, 3};
    writeIndices(triangles, qwk::BgKind::QUADS, kQuad, 4);
}

void Rectangle2DData::buildLineIndices(qwk::BgInd& lines)
{
    // The repeated 0 closes the outline, as the vertex table holds each corner once.
    static constexpr int kOutline[5] = {0, 1, 2, 3, 0};
    writeIndices(lines, qwk::BgKind::OUTLINE_STRIP, kOutline, 5);
}

void Rectangle2DData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    clearOnChange(geometryNode, fieldName, {L"size"});
}

TriangleSet2DData::TriangleSet2DData(PNode* owner)
    : SolidPlane2DData(owner), vertices_(cacheValue(owner, L"vertices"))
{
}

void TriangleSet2DData::buildVertices(qwk::BgVerts& verts)
{
    qwk::Point3DList points;
    addPlanePoints(points, vertices_);
    writePoints(verts, points);
}

void TriangleSet2DData::buildTriangleIndices(qwk::BgInd& triangles)
{
    triangles.clear();
    const int n = triangles.verts().rowCount();
    if (!meshNode() || n < 3)
        return;
    // A trailing one or two vertices form no triangle.
    std::vector<int> indices;
    // The integer division drops the rest: 8 vertices give 6 indices, so two triangles.
    for (int k = 0; k < 3 * (n / 3); ++k)
        indices.push_back(k);
    writeIndices(triangles, qwk::BgKind::TRIANGLES, indices.data(), static_cast<int>(indices.size()));
}

void TriangleSet2DData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    clearOnChange(geometryNode, fieldName, {L"vertices"});
}

} // namespace vrml
