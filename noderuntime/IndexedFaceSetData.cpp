/*
 * Turns the fields of an indexed face set into a vertex table and triangle indices.
 * buildVertices() fills the table, and buildTriangleIndices() needs it first, since the row count
 * decides which coordinate indices are valid. That method cuts coordIndex at each -1, sorts the
 * faces into triangles, quads and polygons, and gathers each group's corners with the attribute
 * lists in use. commitBatch() then hands the corners to a setter, which resolves colours, normals
 * and texture coordinates per index. Texture coordinates belong to the vertices instead when there
 * is no texCoordIndex, and all steps ask texCoordsFollowVertices() so that they agree on this.
 */
#include "noderuntime/IndexedFaceSetData.h"

#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/VertexAttributeData.h"

#include <algorithm>
#include <unordered_map>

namespace vrml {

namespace {

// A face as a slice of coordIndex, so no corner is copied until its batch is gathered.
struct Face {
    int32_t first; // position of the first valid entry
    int32_t count; // valid entries
    // Place of the face in coordIndex, counting empty faces too, so per-face colours and normals
    // stay aligned. In 0 1 2 -1 -1 3 4 5 -1 the two triangles have the numbers 0 and 2.
    int32_t number;
};

int32_t entryAt(IndexSpan list, size_t i)
{
    return list[i];
}

bool hasRepeatedCoord(const std::vector<int32_t>& coords)
{
    const size_t n = coords.size();
    // A short face is compared pair by pair, at most 120 comparisons for 16 corners, without
    // allocating. A longer one is sorted in a copy, where equal values end up side by side.
    if (n <= 16) {
        for (size_t i = 1; i < n; ++i)
            for (size_t j = 0; j < i; ++j)
                if (coords[i] == coords[j])
                    return true;
        return false;
    }
    std::vector<int32_t> sorted(coords);
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

// The corners at the given places of a face's lists, in order.
void gather(const IndexedFaceSetData::Corners& face, const std::vector<size_t>& places, size_t from,
            IndexedFaceSetData::Corners& out)
{
    out.clear();
    // An attribute list is either empty, when unused, or as long as coords. The empty one must
    // stay empty, since indexing it by place would read past its end.
    auto pick = [&](const std::vector<int32_t>& src, std::vector<int32_t>& dst) {
        if (src.empty())
            return;
        for (size_t k = from; k < places.size(); ++k)
            dst.push_back(src[places[k]]);
    };
    pick(face.coords, out.coords);
    pick(face.positions, out.positions);
    pick(face.faces, out.faces);
    pick(face.colors, out.colors);
    pick(face.normals, out.normals);
}

} // namespace

// Gives each corner the colour index of its face. Without a colorIndex the face number itself is
// used, and a face beyond its end takes colour 0: faces 0 0 0 2 2 2 with colorIndex 5 7 give 5 5 5
// 0 0 0.
void mapFaceColorIndices(IndexSpan faces, IndexSpan colorIndex, std::vector<int32_t>& out)
{
    out.clear();
    out.reserve(faces.size());
    for (int32_t f : faces) {
        if (colorIndex.empty())
            out.push_back(f);
        else
            out.push_back(f >= 0 && size_t(f) < colorIndex.size() ? colorIndex[size_t(f)] : 0);
    }
}

// Works like the colour mapping, except that a face without an entry fails the whole call. The
// output is then only partly filled and must not be used.
bool mapFaceNormalIndices(IndexSpan faces, IndexSpan normalIndex, std::vector<int32_t>& out)
{
    out.clear();
    out.reserve(faces.size());
    for (int32_t f : faces) {
        if (normalIndex.empty()) {
            out.push_back(f);
            continue;
        }
        if (f < 0 || size_t(f) >= normalIndex.size())
            return false;
        out.push_back(normalIndex[size_t(f)]);
    }
    return true;
}

// Clearing keeps the vectors' capacity, so the polygon loop can reuse one object without
// allocating for each face.
void IndexedFaceSetData::Corners::clear()
{
    coords.clear();
    positions.clear();
    faces.clear();
    colors.clear();
    normals.clear();
}

void IndexedFaceSetData::Corners::reserve(size_t n)
{
    coords.reserve(n);
    positions.reserve(n);
    faces.reserve(n);
    colors.reserve(n);
    normals.reserve(n);
}

IndexedFaceSetData::IndexedFaceSetData(PNode* owner)
    : ShadedMeshData(owner), coord_(cacheField(owner, L"coord")), convex_(cacheValue(owner, L"convex")),
      coordIndex_(cacheValue(owner, L"coordIndex")), colorIndex_(cacheValue(owner, L"colorIndex")),
      normalIndex_(cacheValue(owner, L"normalIndex")), texCoordIndex_(cacheValue(owner, L"texCoordIndex"))
{
}

bool IndexedFaceSetData::texCoordsFollowVertices() const
{
    return !getTexCoordNode() || intsOf(texCoordIndex_).empty();
}

void IndexedFaceSetData::getVertexFormat(int& perVertex, int& perIndex, int& texSets) const
{
    perVertex = qwk::AgTable::XYZ;
    // Normals and colours are stored per index, even when they follow the coordinates, because a
    // vertex shared by faces may need a different value in each.
    perIndex = qwk::AgTable::NORMAL;
    texSets = 0;
    // The colour bit is set only when the node really supplies a list, so the format reserves no
    // room for missing colours.
    if (const X3DColorData* colors = colorDataOf(getColorNode())) {
        if (colors->hasAlpha())
            perIndex |= colors->getColorsRGBA() ? qwk::AgTable::RGBA : 0;
        else
            perIndex |= colors->getColors() ? qwk::AgTable::RGB : 0;
    }
    // An explicit texture coordinate node sets its own number of sets. Without one there is a
    // single set, marked as derived and kept with the vertices.
    if (PNode* texCoord = getTexCoordNode()) {
        texSets = texCoordSetCount(texCoord);
        (texCoordsFollowVertices() ? perVertex : perIndex) |= qwk::AgTable::TEXCOORD;
    } else {
        texSets = 1;
        perVertex |= qwk::AgTable::DERIVED_TEXCOORD;
    }
}

void IndexedFaceSetData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    dropMeshOnChange(geometryNode, fieldName, false,
                     {L"color", L"texCoord", L"normal", L"colorPerVertex", L"normalPerVertex", L"ccw",
                      L"solid", L"creaseAngle", L"convex", L"coordIndex", L"colorIndex", L"normalIndex",
                      L"texCoordIndex"});
}

void IndexedFaceSetData::buildVertices(qwk::BgVerts& verts)
{
    // Emptied before the coordinates are looked up, so a node without them ends with no rows, and
    // the triangle build then stops early.
    verts.table().setSize(0);
    verts.resetBoundingBox();
    const qwk::Point3DList* points = pointsOf(coord_);
    if (!points)
        return;
    qwk::BgVertsSetter setter(verts);
    setCoordsInFormat(*this, setter, *points);
    if (texCoordsFollowVertices())
        setVertexTexCoordsFromNode(getTexCoordNode(), points->count(), setter);
    // Reset again, since the rows have changed since the first reset.
    verts.resetBoundingBox();
    setter.handOver();
}

void IndexedFaceSetData::buildLineIndices(qwk::BgInd&)
{
    deriveEdgesFromTriangles();
}

void IndexedFaceSetData::setFaceColors(qwk::BgIndSetter& setter, const Corners& corners) const
{
    PNode* colorNode = getColorNode();
    if (!colorNode)
        return;
    // Per vertex, the corners already carry final colour indices. Per face they carry face
    // numbers, which still have to go through colorIndex.
    if (isColorPerVertex()) {
        setIndexColorsFromNode(colorNode, corners.colors, setter);
        return;
    }
    std::vector<int32_t> mapped;
    mapFaceColorIndices(corners.faces, intsOf(colorIndex_), mapped);
    setIndexColorsFromNode(colorNode, mapped, setter);
}

void IndexedFaceSetData::setFaceNormals(qwk::BgIndSetter& setter, const Corners& corners) const
{
    PNode* normalNode = sfNodeOf(normal_);
    if (!normalNode) {
        setIndexNormalsFromNode(nullptr, {}, setter);
        return;
    }
    if (isNormalPerVertex()) {
        setIndexNormalsFromNode(normalNode, corners.normals, setter);
        return;
    }
    // One face without a normalIndex entry makes the whole batch fall back to the same call as a
    // missing Normal node, instead of mixing given and missing normals.
    std::vector<int32_t> mapped;
    if (mapFaceNormalIndices(corners.faces, intsOf(normalIndex_), mapped))
        setIndexNormalsFromNode(normalNode, mapped, setter);
    else
        setIndexNormalsFromNode(nullptr, {}, setter);
}

void IndexedFaceSetData::setFaceTexCoords(qwk::BgIndSetter& setter, const Corners& corners) const
{
    // texCoordIndex runs parallel to coordIndex, including the -1 entries, so it is read by the
    // corner's position and not by its coordinate. With eight entries, position 7 is the last one
    // found and position 8 gives -1.
    const IndexSpan texIndex = intsOf(texCoordIndex_);
    std::vector<int32_t> numbers;
    numbers.reserve(corners.positions.size());
    // A position past the end of a short texCoordIndex names no point at all.
    for (int32_t p : corners.positions)
        numbers.push_back(p >= 0 && size_t(p) < texIndex.size() ? texIndex[size_t(p)] : -1);
    setIndexTexCoordsFromNode(getTexCoordNode(), numbers, setter);
}

// Appends one group of corners of a single kind. The coordinate indices go in first, the
// attributes follow in the same corner order, and commit() finishes the batch.
void IndexedFaceSetData::commitBatch(qwk::BgInd& triangles, int kind, const Corners& corners) const
{
    if (corners.coords.empty())
        return;
    const VertexFormat format = vertexFormatOf(*this);
    qwk::BgIndSetter setter(triangles, kind, format.perIndex, format.texSets);
    setter.setIndexArray(static_cast<int>(corners.coords.size()), corners.coords.data());
    setFaceColors(setter, corners);
    setFaceNormals(setter, corners);
    if (!texCoordsFollowVertices())
        setFaceTexCoords(setter, corners);
    setter.commit();
}

// A face that passes a vertex twice is cut into loops first: a corner that
// repeats an earlier one closes the loop since it, which is committed alone
// when it has three corners or more.
void IndexedFaceSetData::commitPolygon(qwk::BgInd& triangles, const Corners& face) const
{
    if (!hasRepeatedCoord(face.coords)) {
        commitBatch(triangles, qwk::BgKind::FACE_POLYGON, face);
        return;
    }
    // Corners 0 1 2 3 1 4 show the walk. The second 1 closes the loop 1 2 3, which is committed,
    // and the walk goes on with 0 and the new 1. Adding 4 leaves 0 1 4, committed at the end.
    std::vector<size_t> kept;                         // places in face of the corners still in the walk
    std::unordered_map<int32_t, size_t> placeOfCoord; // coordinate -> index into kept
    Corners loop;
    for (size_t c = 0; c < face.coords.size(); ++c) {
        const int32_t coord = face.coords[c];
        auto found = placeOfCoord.find(coord);
        if (found != placeOfCoord.end()) {
            const size_t i = found->second;
            // Two corners are a path out and back, as 1 2 in 0 1 2 1 3. They enclose no area and
            // are dropped, leaving 0 1 3.
            if (kept.size() - i > 2) {
                gather(face, kept, i, loop);
                commitBatch(triangles, qwk::BgKind::FACE_POLYGON, loop);
            }
            // Corners cut off must leave the map as well. Their stored places would otherwise
            // point past the shortened list, or at another corner.
            for (size_t k = i; k < kept.size(); ++k)
                placeOfCoord.erase(face.coords[kept[k]]);
            kept.resize(i);
        }
        // The repeated corner re-enters with its later place, so the rest of the face uses the
        // attributes given at that second passage.
        placeOfCoord[coord] = kept.size();
        kept.push_back(c);
    }
    if (kept.size() > 2) {
        gather(face, kept, 0, loop);
        commitBatch(triangles, qwk::BgKind::FACE_POLYGON, loop);
    }
}

void IndexedFaceSetData::buildTriangleIndices(qwk::BgInd& triangles)
{
    triangles.clear();
    const IndexSpan coordIndex = intsOf(coordIndex_);
    // Indices from this count upwards name no vertex and are not counted as corners.
    const int n = triangles.verts().rowCount();
    if (coordIndex.empty() || n <= 0)
        return;
    const size_t size = coordIndex.size();
    // Shorter attribute index lists count as empty for the per-corner indices.
    IndexSpan colorIndex = intsOf(colorIndex_);
    IndexSpan normalIndex = intsOf(normalIndex_);
    // A list is used whole or not at all. With 8 coordIndex entries, a colorIndex of 7 is ignored
    // and each corner takes its coordinate index as colour index.
    const bool colorInUse = colorIndex.size() >= size;
    const bool normalInUse = normalIndex.size() >= size;

    // Sorting by corner count lets triangles and quads go out in one batch each. The output order
    // thus differs from the file's, which is why each face keeps its number.
    std::vector<Face> tris;
    std::vector<Face> quads;
    std::vector<Face> polygons;
    int32_t number = 0;
    size_t start = 0;
    while (start <= size) {
        // A closing -1 is optional: the last face ends at the end of the list just as well, and a
        // trailing -1 starts no further face.
        size_t end = start;
        while (end < size && coordIndex[end] != -1)
            ++end;
        int32_t first = -1;
        int32_t count = 0;
        for (size_t p = start; p < end; ++p) {
            if (coordIndex[p] < n) {
                if (first < 0)
                    first = static_cast<int32_t>(p);
                ++count;
            }
        }
        if (count == 3)
            tris.push_back({first, count, number});
        else if (count == 4)
            quads.push_back({first, count, number});
        else if (count >= 1)
            polygons.push_back({first, count, number});
        if (end >= size)
            break;
        ++number;
        start = end + 1;
        if (start == size)
            break;
    }

    // Only lists that a setter will read are filled. Face numbers are shared by colours and
    // normals, so one of them being per face is enough to need them.
    const bool hasColor = getColorNode() != nullptr;
    const bool hasNormal = sfNodeOf(normal_) != nullptr;
    const bool needColors = hasColor && isColorPerVertex();
    const bool needFaces = (hasColor && !isColorPerVertex()) || (hasNormal && !isNormalPerVertex());
    const bool needNormals = hasNormal && isNormalPerVertex();
    const bool needPositions = !texCoordsFollowVertices();
    auto addFace = [&](const Face& face, Corners& out) {
        for (int32_t p = face.first; p < face.first + face.count; ++p) {
            const int32_t coord = entryAt(coordIndex, size_t(p));
            out.coords.push_back(coord);
            if (needPositions)
                out.positions.push_back(p);
            if (needFaces)
                out.faces.push_back(face.number);
            if (needColors)
                out.colors.push_back(colorInUse ? colorIndex[size_t(p)] : coord);
            if (needNormals)
                out.normals.push_back(normalInUse ? normalIndex[size_t(p)] : coord);
        }
    };

    // Each face list goes once its corners are gathered, before the commit
    // makes the mesh's own copy.
    Corners batch;
    batch.reserve(tris.size() * 3);
    for (const Face& face : tris)
        addFace(face, batch);
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<Face>().swap(tris);
    commitBatch(triangles, qwk::BgKind::TRIANGLES, batch);
    batch = Corners();
    batch.reserve(quads.size() * 4);
    for (const Face& face : quads)
        addFace(face, batch);
    std::vector<Face>().swap(quads);
    commitBatch(triangles, qwk::BgKind::QUADS, batch);
    batch = Corners();
    // Polygons are committed one at a time, because each may first have to be cut into loops.
    for (const Face& face : polygons) {
        batch.clear();
        addFace(face, batch);
        commitPolygon(triangles, batch);
    }
    // Applied once after the last batch, so that the faces of all three groups are present.
    triangles.applyCreaseAngle(doubleOf(creaseAngle_));
}

} // namespace vrml
