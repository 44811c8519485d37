/*
 * Turns the index fields of the indexed geometry nodes into triangle, quad and line index lists.
 * The four surface sets share one path: collectBatches sends its span through forEachRun, which
 * splits it at -1, and the runs become corners in PrimitiveBatch objects, whose numbers list runs
 * parallel to their indices. The line set instead builds its vertices and its segments in two
 * separate calls, both starting from the points of the same coord field. Apart from cached field
 * and value pointers, these classes keep nothing of their own between builds.
 */
#include "noderuntime/IndexedSetsData.h"

#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"

namespace vrml {

namespace {

// One run of "index": its number (the -1 entries before it), the position of
// its first valid entry and the count of its valid entries.
struct Run {
    int32_t number;
    // Stays 0 when count is 0, so it means nothing until count has been checked.
    size_t first;
    int32_t count;
};

// Entries are valid when they are not -1 and below n.
template <class Visit> void forEachRun(IndexSpan index, int n, Visit visit)
{
    // For {0, 1, 2, -1, 3, 4, 5, -1} the visits are number 0 with first 0 and count 3, then number
    // 1 with first 4 and count 3; the closing -1 opens no further run. Two -1 in a row do give a
    // run of count 0, which is visited and uses up a number.
    int32_t number = 0;
    size_t start = 0;
    const size_t size = index.size();
    while (start < size) {
        size_t end = start;
        Run run{number, 0, 0};
        for (; end < size && index[end] != -1; ++end)
            if (index[end] < n) {
                if (run.count == 0)
                    run.first = end;
                ++run.count;
            }
        visit(run);
        ++number;
        start = end + 1;
    }
}

} // namespace

// The value of the field is looked up once here; its entries are read afresh at each
// collectBatches call.
IndexedSurfaceSetData::IndexedSurfaceSetData(PNode* owner, int minPoints, bool texCoordNodeInFormat)
    : SurfaceSetData(owner, minPoints, texCoordNodeInFormat), index_(cacheValue(owner, L"index"))
{
}

// The four surface sets differ here just in the two flags: both true for triangles and fans, both
// false for strips, true then false for quads.
void IndexedTriangleSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropOnChange(geometryNode, fieldName, true, true, L"index");
}

void IndexedTriangleFanSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropOnChange(geometryNode, fieldName, true, true, L"index");
}

void IndexedTriangleStripSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropOnChange(geometryNode, fieldName, false, false, L"index");
}

void IndexedQuadSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropOnChange(geometryNode, fieldName, true, false, L"index");
}

void IndexedTriangleSetData::collectBatches(int n, std::vector<PrimitiveBatch>& out) const
{
    const IndexSpan index = intsOf(index_);
    PrimitiveBatch batch{qwk::BgKind::TRIANGLES, {}, {}};
    // Lives outside the visitor, so the numbering goes on from run to run: it counts triangles,
    // not runs.
    int32_t triangle = 0;
    forEachRun(index, n, [&](const Run& run) {
        // A remainder of one or two entries is left out: a run of 7 gives triangles at k = 0 and k
        // = 3, and k = 6 fails because 9 is above 7.
        for (int32_t k = 0; k + 3 <= run.count; k += 3, ++triangle)
            for (int32_t j = 0; j < 3; ++j) {
                batch.indices.push_back(index[run.first + size_t(k + j)]);
                batch.numbers.push_back(triangle);
            }
    });
    // Appended even when no run held a full triangle, so the caller may receive an empty batch.
    out.push_back(std::move(batch));
}

// Works like the triangle set with four corners: a run of 10 gives two quads and leaves two
// entries out, and the next run continues with quad number 2.
void IndexedQuadSetData::collectBatches(int n, std::vector<PrimitiveBatch>& out) const
{
    const IndexSpan index = intsOf(index_);
    PrimitiveBatch batch{qwk::BgKind::QUADS, {}, {}};
    int32_t quad = 0;
    forEachRun(index, n, [&](const Run& run) {
        for (int32_t k = 0; k + 4 <= run.count; k += 4, ++quad)
            for (int32_t j = 0; j < 4; ++j) {
                batch.indices.push_back(index[run.first + size_t(k + j)]);
                batch.numbers.push_back(quad);
            }
    });
    out.push_back(std::move(batch));
}

// A run of three or more entries becomes a batch of its own, with the run number on all its
// corners. A shorter run adds no batch but still uses up its number, so later fans keep theirs.
void IndexedTriangleFanSetData::collectBatches(int n, std::vector<PrimitiveBatch>& out) const
{
    const IndexSpan index = intsOf(index_);
    forEachRun(index, n, [&](const Run& run) {
        if (run.count < 3)
            return;
        PrimitiveBatch fan{qwk::BgKind::TRIANGLES, {}, {}};
        const size_t u = run.first;
        // The first entry is the corner all triangles share: five entries from u give (u, u+1,
        // u+2), (u, u+2, u+3) and (u, u+3, u+4).
        for (int32_t k = 0; k + 3 <= run.count; ++k) {
            for (size_t p : {u, u + size_t(k) + 1, u + size_t(k) + 2}) {
                fan.indices.push_back(index[p]);
                fan.numbers.push_back(run.number);
            }
        }
        out.push_back(std::move(fan));
    });
}

void IndexedTriangleStripSetData::collectBatches(int n, std::vector<PrimitiveBatch>& out) const
{
    const IndexSpan index = intsOf(index_);
    forEachRun(index, n, [&](const Run& run) {
        if (run.count < 3)
            return;
        PrimitiveBatch strip{qwk::BgKind::TRIANGLES, {}, {}};
        // A run of 5 makes 3 triangles, hence 9 corners. The test above keeps count - 2 positive,
        // which the cast to size_t relies on.
        strip.indices.reserve(size_t(run.count - 2) * 3);
        strip.numbers.assign(size_t(run.count - 2) * 3, run.number);
        const size_t u = run.first;
        // With five entries from position 0 the triangles are (0, 1, 2), (1, 3, 2) and (2, 3, 4).
        for (int32_t k = 0; k + 3 <= run.count; ++k) {
            const size_t a = u + size_t(k);
            // Every second triangle turns the other way; swapping its last two
            // corners keeps the winding of the strip.
            const bool odd = (k & 1) != 0;
            strip.indices.push_back(index[a]);
            strip.indices.push_back(index[odd ? a + 2 : a + 1]);
            strip.indices.push_back(index[odd ? a + 1 : a + 2]);
        }
        out.push_back(std::move(strip));
    });
}

IndexedLineSetData::IndexedLineSetData(PNode* owner)
    : X3DGeometryData(owner), color_(cacheField(owner, L"color")), coord_(cacheField(owner, L"coord")),
      colorPerVertex_(cacheValue(owner, L"colorPerVertex")), coordIndex_(cacheValue(owner, L"coordIndex")),
      colorIndex_(cacheValue(owner, L"colorIndex"))
{
}

PNode* IndexedLineSetData::getColorNode() const
{
    return sfNodeOf(color_);
}

bool IndexedLineSetData::isColorPerVertex() const
{
    return boolOf(colorPerVertex_);
}

void IndexedLineSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropMeshOnChange(geometryNode, fieldName, false,
                     {L"color", L"colorPerVertex", L"coordIndex", L"colorIndex"});
}

void IndexedLineSetData::buildVertices(qwk::BgVerts& verts)
{
    // Emptied before the points are looked up, so a node without points does not keep the vertices
    // of an earlier build.
    verts.table().setSize(0);
    verts.resetBoundingBox();
    const qwk::Point3DList* points = pointsOf(coord_);
    if (!points)
        return;
    const int n = points->count();
    qwk::BgVertsSetter setter(verts);
    setCoordsInFormat(*this, setter, *points);
    if (isColorPerVertex()) {
        const IndexSpan colorIndex = intsOf(colorIndex_);
        // colorIndex is used when it has an entry for each point: with 4 points, 6 entries are cut
        // to the first 4, while 3 entries send the colours down the other branch.
        if (!colorIndex.empty() && colorIndex.size() >= size_t(n))
            setVertexColorsByIndex(getColorNode(), colorIndex.first(size_t(n)), setter);
        else
            setVertexColorsFromNode(getColorNode(), n, setter);
    }
    verts.resetBoundingBox();
    setter.commit();
}

// An entry at or above the point count never ends a segment but may start
// the next one; -1 only counts the polylines.
void IndexedLineSetData::buildLineIndices(qwk::BgInd& lines)
{
    lines.clear();
    const IndexSpan coordIndex = intsOf(coordIndex_);
    const qwk::Point3DList* points = pointsOf(coord_);
    if (coordIndex.empty() || !points || points->count() == 0)
        return;
    const int n = points->count();
    const IndexSpan colorIndex = intsOf(colorIndex_);
    std::vector<int32_t> segments;
    std::vector<int32_t> colors;
    // A negative value means that no segment is open, which holds at the start and again after
    // each -1.
    int32_t previous = -1;
    size_t polyline = 0;
    // {0, 1, 2, -1, 3, 4} gives the segments 0-1, 1-2 and 3-4; 2 and 3 are not joined. With
    // colorIndex {5, 7} the colours are 5, 5, 5, 5, 7, 7.
    for (int32_t e : coordIndex) {
        if (e == -1) {
            ++polyline;
        } else if (e < n && previous >= 0) {
            segments.push_back(previous);
            segments.push_back(e);
            const int32_t color = polyline < colorIndex.size() ? colorIndex[polyline] : 0;
            colors.push_back(color);
            colors.push_back(color);
        }
        previous = e;
    }
    const VertexFormat format = vertexFormatOf(*this);
    qwk::BgIndSetter setter(lines, qwk::BgKind::LINES, format.perIndex, 0);
    setter.setIndexArray(static_cast<int>(segments.size()), segments.data());
    // Colours per vertex are set in buildVertices instead. The list here has one entry for each
    // index, so it is as long as segments.
    if (!isColorPerVertex())
        setIndexColorsFromNode(getColorNode(), colors, setter);
    setter.commit();
}

} // namespace vrml
