/*
 * Builds the meshes of geometries that use their points in list order. The surface sets turn a
 * point count into batches of corner indices, each corner paired with the number of its triangle,
 * quad, fan or strip; the line and point sets fill their vertex and index tables themselves. Fans,
 * strips and polylines share one scheme: a running start advances by every count, even that of a
 * skipped entry, and the indices are cut to the points that exist.
 */
#include "noderuntime/NonIndexedSetsData.h"

#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"

#include <algorithm>

namespace vrml {

namespace {

// Fills the vertex table of a line or point geometry: positions and
// per-vertex colours. False, with the table empty, without points.
bool buildPlainVertices(X3DGeometryData& data, const PField* coord, qwk::BgVerts& verts)
{
    // The table is emptied before the points are looked up, so a geometry that lost its coordinate
    // node does not keep its old vertices.
    verts.table().setSize(0);
    verts.resetBoundingBox();
    const qwk::Point3DList* points = pointsOf(coord);
    if (!points)
        return false;
    qwk::BgVertsSetter setter(verts);
    setCoordsInFormat(data, setter, *points);
    setVertexColorsFromNode(data.getColorNode(), points->count(), setter);
    verts.resetBoundingBox();
    setter.commit();
    return true;
}

} // namespace

void TriangleSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropOnChange(geometryNode, fieldName, false, true, nullptr);
}

void QuadSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropOnChange(geometryNode, fieldName, false, true, nullptr);
}

void TriangleSetData::collectBatches(int n, std::vector<PrimitiveBatch>& out) const
{
    PrimitiveBatch batch{qwk::BgKind::TRIANGLES, {}, {}};
    // Integer division drops leftover points: 8 points make 2 triangles from indices 0 to 5,
    // numbered 0 0 0 1 1 1, and points 6 and 7 stay unused.
    const int triangles = n / 3;
    batch.indices.reserve(size_t(triangles) * 3);
    batch.numbers.reserve(size_t(triangles) * 3);
    for (int i = 0; i < triangles * 3; ++i) {
        batch.indices.push_back(i);
        batch.numbers.push_back(i / 3);
    }
    // The batch goes out even when fewer than three points leave it empty; fans and strips add a
    // batch only when it holds a triangle.
    out.push_back(std::move(batch));
}

void QuadSetData::collectBatches(int n, std::vector<PrimitiveBatch>& out) const
{
    PrimitiveBatch batch{qwk::BgKind::QUADS, {}, {}};
    // Leftover points are dropped here too: 10 points give 2 quads from indices 0 to 7.
    const int quads = n / 4;
    for (int i = 0; i < quads * 4; ++i) {
        batch.indices.push_back(i);
        batch.numbers.push_back(i / 4);
    }
    out.push_back(std::move(batch));
}

TriangleFanSetData::TriangleFanSetData(PNode* owner)
    : SurfaceSetData(owner, 3, true), fanCount_(cacheValue(owner, L"fanCount"))
{
}

void TriangleFanSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropOnChange(geometryNode, fieldName, false, true, L"fanCount");
}

void TriangleFanSetData::collectBatches(int n, std::vector<PrimitiveBatch>& out) const
{
    // The start is 64 bits wide so that summing large counts does not overflow; it is narrowed to
    // int32_t only after the range tests.
    int64_t start = 0;
    int32_t entry = 0;
    for (int32_t count : intsOf(fanCount_)) {
        // Triangle k uses start and start + k + 2 at most.
        const int64_t last = std::min<int64_t>(count - 3, int64_t(n) - 3 - start);
        // With 7 points and counts 4 and 5, the first fan gives 0 1 2 and 0 2 3. The second starts
        // at 4, where last is cut from 2 to 0, leaving only 4 5 6. A negative count can push start
        // below zero; such a fan is skipped whole, because all its triangles share the start
        // point.
        if (count >= 3 && start >= 0 && last >= 0) {
            PrimitiveBatch fan{qwk::BgKind::TRIANGLES, {}, {}};
            fan.numbers.assign(size_t(last + 1) * 3, entry);
            for (int64_t k = 0; k <= last; ++k) {
                fan.indices.push_back(int32_t(start));
                fan.indices.push_back(int32_t(start + k + 1));
                fan.indices.push_back(int32_t(start + k + 2));
            }
            out.push_back(std::move(fan));
        }
        start += count;
        // Skipped entries are counted as well, so a batch's number stays its position in fanCount.
        ++entry;
    }
}

TriangleStripSetData::TriangleStripSetData(PNode* owner)
    : SurfaceSetData(owner, 3, true), stripCount_(cacheValue(owner, L"stripCount"))
{
}

void TriangleStripSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropOnChange(geometryNode, fieldName, false, true, L"stripCount");
}

void TriangleStripSetData::collectBatches(int n, std::vector<PrimitiveBatch>& out) const
{
    int64_t start = 0;
    int32_t entry = 0;
    for (int32_t count : intsOf(stripCount_)) {
        // Triangle k uses start + k .. start + k + 2.
        const int64_t first = std::max<int64_t>(0, -start);
        const int64_t last = std::min<int64_t>(count - 3, int64_t(n) - 3 - start);
        // A strip that starts below zero loses only its leading triangles: with start -2, first is
        // 2 and that triangle begins at point 0. When the cuts from both ends leave nothing, first
        // exceeds last.
        if (count >= 3 && first <= last) {
            PrimitiveBatch strip{qwk::BgKind::TRIANGLES, {}, {}};
            strip.numbers.assign(size_t(last - first + 1) * 3, entry);
            for (int64_t k = first; k <= last; ++k) {
                const int32_t a = int32_t(start + k);
                // Odd triangles swap their last two corners so that the whole strip faces one way:
                // 0 1 2, then 1 3 2. Since k counts from the strip's own start, cutting leading
                // triangles does not flip the rest.
                const bool odd = (k & 1) != 0;
                strip.indices.push_back(a);
                strip.indices.push_back(odd ? a + 2 : a + 1);
                strip.indices.push_back(odd ? a + 1 : a + 2);
            }
            out.push_back(std::move(strip));
        }
        start += count;
        ++entry;
    }
}

LineSetData::LineSetData(PNode* owner)
    : X3DGeometryData(owner), coord_(cacheField(owner, L"coord")), color_(cacheField(owner, L"color")),
      vertexCount_(cacheValue(owner, L"vertexCount"))
{
}

PNode* LineSetData::getColorNode() const
{
    return sfNodeOf(color_);
}

void LineSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropMeshOnChange(geometryNode, fieldName, true, {L"color", L"vertexCount"});
}

void LineSetData::buildVertices(qwk::BgVerts& verts)
{
    buildPlainVertices(*this, coord_, verts);
}

// Two-point polylines go into one segment list first, then each longer
// polyline as its own strip; both are cut to the points that exist.
void LineSetData::buildLineIndices(qwk::BgInd& lines)
{
    lines.clear();
    const qwk::Point3DList* points = pointsOf(coord_);
    if (!vertexCount_ || !points)
        return;
    const int64_t n = points->count();
    std::vector<int32_t> segments;
    std::vector<std::pair<int32_t, int32_t>> strips; // first point, point count
    int64_t start = 0;
    for (int32_t count : intsOf(vertexCount_)) {
        if (count >= 2) {
            const int64_t first = std::max<int64_t>(start, 0);
            const int64_t last = std::min<int64_t>(start + count - 1, n - 1);
            // With 5 points and counts 2 and 4, the first entry becomes segment 0 1. The second
            // would use points 2 to 5, is cut to 2 to 4 and becomes a strip of 3. An entry cut to
            // a single point is dropped.
            if (last - first + 1 >= 2) {
                // The uncut count decides, so a longer polyline cut to two points still goes out
                // as a strip.
                if (count == 2) {
                    segments.push_back(int32_t(first));
                    segments.push_back(int32_t(first + 1));
                } else {
                    strips.emplace_back(int32_t(first), int32_t(last - first + 1));
                }
            }
        }
        start += count;
    }
    const VertexFormat format = vertexFormatOf(*this);
    if (!segments.empty()) {
        qwk::BgIndSetter setter(lines, qwk::BgKind::LINES, format.perIndex, 0);
        setter.setIndexArray(static_cast<int>(segments.size()), segments.data());
        setter.commit();
    }
    std::vector<int32_t> strip;
    for (const auto& [first, count] : strips) {
        strip.resize(size_t(count));
        for (int32_t i = 0; i < count; ++i)
            strip[size_t(i)] = first + i;
        qwk::BgIndSetter setter(lines, qwk::BgKind::LINE_STRIP, format.perIndex, 0);
        setter.setIndexArray(count, strip.data());
        setter.commit();
    }
}

PointSetData::PointSetData(PNode* owner)
    : X3DGeometryData(owner), coord_(cacheField(owner, L"coord")), color_(cacheField(owner, L"color"))
{
}

PNode* PointSetData::getColorNode() const
{
    return sfNodeOf(color_);
}

void PointSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropMeshOnChange(geometryNode, fieldName, true, {L"color"});
}

void PointSetData::buildVertices(qwk::BgVerts& verts)
{
    // The mark is set before the points are looked up, so a set without points carries it too.
    verts.owner().markAsPoints();
    buildPlainVertices(*this, coord_, verts);
}

void PointSetData::buildLineIndices(qwk::BgInd& lines)
{
    // Clearing comes first, so a set without points ends with no indices instead of its earlier
    // ones.
    lines.clear();
    const qwk::Point3DList* points = pointsOf(coord_);
    if (!points || points->count() == 0)
        return;
    const VertexFormat format = vertexFormatOf(*this);
    qwk::BgIndSetter setter(lines, qwk::BgKind::POINTS, format.perIndex, 0);
    setter.setSequentialIndices();
    setter.commit();
}

} // namespace vrml
