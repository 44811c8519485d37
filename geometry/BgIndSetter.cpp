#include "geometry/BgIndSetter.h"

#include "base/BoundingBox.h"
#include "base/FixedItemArray.h"
#include "geometry/BgGeom.h"
#include "geometry/BgKind.h"
#include "geometry/BoxTexMapping.h"
#include "geometry/GeomHelpers.h"
#include "geometry/PolygonFaces.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace qwk {

BgIndSetter::BgIndSetter(BgInd& target, int inputKind, int flags, int setCount)
    : m_target(&target), m_rows(target.table()), m_inputKind(inputKind)
{
    m_rows.table().setFormat(flags, setCount);
}

// Gathered once per polygon: normals and the cut both need them.
const Point3DList& BgIndSetter::corners()
{
    if (!m_cornersRead) {
        polygonCorners(m_target->verts(), m_indices, m_corners);
        m_cornersRead = true;
    }
    return m_corners;
}

// The per-index rows are made on the first column write, not here: a batch
// whose only column is the flat normals the target derives never makes them.
void BgIndSetter::afterIndices()
{
    m_cornersRead = false;
    m_rowsSized = false;
}

AgTable& BgIndSetter::sizedRows()
{
    if (!m_rowsSized) {
        m_rows.table().setRowCount(m_indices.count());
        m_rowsSized = true;
    }
    return m_rows.table();
}

AgTableSetter& BgIndSetter::rows()
{
    sizedRows();
    return m_rows;
}

void BgIndSetter::setIndices(const FixedItemArray& list)
{
    m_indices.clear();
    const int n = list.itemSize() >= 4 ? list.count() : 0;
    m_indices.setSize(n * IntegerList::kItemSize);
    for (int i = 0; i < n; ++i) {
        int value;
        std::memcpy(&value, list.data() + i * list.itemSize(), sizeof(int));
        m_indices.set(i, value);
    }
    afterIndices();
}

void BgIndSetter::setIndexArray(int count, const int* indices)
{
    m_indices.clear();
    if (count > 0 && count <= INT_MAX / IntegerList::kItemSize)
        m_indices.append(indices, count * IntegerList::kItemSize);
    afterIndices();
}

void BgIndSetter::setSequentialIndices()
{
    const int n = m_target->verts().rowCount();
    m_indices.clear();
    m_indices.setSize(n * IntegerList::kItemSize);
    for (int i = 0; i < n; ++i)
        m_indices.set(i, i);
    afterIndices();
}

void BgIndSetter::setColorsIfAny(const Color3FList& colors)
{
    if (colors.count() > 0)
        rows().setColors(colors);
}

void BgIndSetter::setColorsRgbaIfAny(const Color4FList& colors)
{
    if (colors.count() > 0)
        rows().setColorsRgba(colors);
}

void BgIndSetter::setTexCoords(int set, const Point2DList& coords)
{
    if (coords.count() > 0)
        rows().setTexCoords(set, coords);
}

void BgIndSetter::fillNormals(const Point3D& n)
{
    AgTable& own = sizedRows();
    const int rows = std::min(own.rowCount(), m_indices.count());
    for (int p = 0; p < rows; ++p)
        own.setNormalAt(p, n);
}

// Each triangle's own normal is left to the commit, which has the target
// derive it or writes it as the other batches' normals are written.
void BgIndSetter::computeFaceNormals()
{
    if (m_inputKind == BgKind::TRIANGLES) {
        m_flatNormals = m_rows.table().has(AgTable::NORMAL);
        if (m_flatNormals)
            return;
    }
    writeFaceNormals();
}

// Positions are read by index, so an index outside the vertex table counts as
// the zero point and a face costs only its own corners. The normals go
// straight into the per-index rows, one per corner in input order.
void BgIndSetter::writeFaceNormals()
{
    const BgVerts& verts = m_target->verts();
    const int n = m_indices.count();
    auto at = [&](int p) { return verts.coordAt(m_indices.get(p)); };
    AgTable& own = sizedRows();
    int written = 0;
    auto repeat = [&](const Point3D& v, int times) {
        for (int k = 0; k < times; ++k)
            own.setNormalAt(written++, v);
    };
    switch (m_inputKind) {
    case BgKind::TRIANGLES:
        for (int j = 0; 3 * j + 2 < n; ++j)
            repeat(triangleNormal(at(3 * j), at(3 * j + 1), at(3 * j + 2)), 3);
        break;
    case BgKind::QUADS:
        for (int j = 0; 4 * j + 3 < n; ++j)
            repeat(quadNormal(at(4 * j), at(4 * j + 1), at(4 * j + 2), at(4 * j + 3)), 4);
        break;
    case BgKind::TRIANGLE_STRIP:
        // Positions 0 ... 3 share the first quad's normal, each later pair its own.
        for (int i = 2; i + 1 < n; i += 2)
            repeat(quadNormal(at(i - 2), at(i - 1), at(i + 1), at(i)), i == 2 ? 4 : 2);
        break;
    case BgKind::POLYGON:
    case BgKind::FACE_POLYGON:
        if (n > 0)
            repeat(cornersNormal(corners()), n);
        break;
    default:
        break;
    }
}

void BgIndSetter::setDefaultTexCoords(int set, const DBoundingBox& box)
{
    const BoxTexMapping mapping(box);
    if (!mapping.usable())
        return;
    const BgVerts& verts = m_target->verts();
    const int n = m_indices.count();
    // Written into the per-index rows directly, without a list on the side.
    AgTable& own = sizedRows();
    const int rows = std::min(own.rowCount(), n);
    for (int p = 0; p < rows; ++p) {
        const int index = m_indices.get(p);
        own.setTexCoordAt(p, set, verts.isValidIndex(index) ? mapping.map(verts.coordAt(index)) : Point2D());
    }
}

void BgIndSetter::boundingBox(DBoundingBox& out)
{
    m_target->verts().boundingBox(out);
}

void BgIndSetter::setTexGenMode(int set, const std::wstring& mode, const DoubleList& parameters)
{
    m_target->owner().setTexGenMode(set, mode, parameters);
}

namespace {

// Takes the normal column out of the rows; rows left without any column
// give their buffer back at once.
void dropNormalRows(AgTable& rows)
{
    rows.removeNormals();
    if (rows.count() == 0)
        rows.setCapacity(0, false);
}

} // namespace

// Normals derived by the target stay derived while every batch it takes
// derives them; a batch with stored normals has the target store its own.
bool BgIndSetter::commit()
{
    AgTable& own = m_rows.table();
    const bool derive = m_flatNormals && m_target->takesDerivedTriangles();
    if (derive) {
        dropNormalRows(own);
        // Any other column keeps a row per index, written or not.
        sizedRows();
    } else {
        sizedRows();
        if (m_flatNormals)
            writeFaceNormals();
        if (own.has(AgTable::NORMAL))
            m_target->storeFlatNormals();
    }
    AgTable& target = m_target->table();
    if (own.flags() != target.flags() || own.setCount() != target.setCount()) {
        m_target->clear();
        target.setFormat(own.flags(), own.setCount());
    }
    const int k = m_inputKind;
    int t = m_target->kind();
    if (k == BgKind::POINTS && t == BgKind::LINES) {
        m_target->setKind(BgKind::POINTS);
        t = k;
    } else if (t == BgKind::NONE) {
        m_target->setKind(k);
        t = k;
    }
    if (k == t) {
        // The setter is done after its commit: an empty list takes its rows
        // and indices without a copy, so a large mesh is never held twice.
        m_rows.handOver();
        m_target->takeIndices(m_indices);
    } else {
        convert(t);
    }
    if (derive && !m_target->derivesFlatNormals())
        m_target->deriveFlatNormals();
    return true;
}

void BgIndSetter::emitPositions(int* positions, int n)
{
    const AgTable& own = m_rows.table();
    AgTable& rows = m_target->table();
    for (int i = 0; i < n; ++i)
        rows.appendRow(own, positions[i]);
    // Each position becomes its index, and the indices go in as one block.
    for (int i = 0; i < n; ++i)
        positions[i] = m_indices.get(positions[i]);
    m_target->appendIndices(positions, n);
}

void BgIndSetter::convert(int targetKind)
{
    const int n = m_indices.count();
    // Reused from face to face: nodes commit one setter per face.
    thread_local std::vector<int> out;
    out.clear();
    switch (m_inputKind) {
    case BgKind::QUADS:
        if (targetKind != BgKind::TRIANGLES)
            break;
        for (int j = 0; 4 * j + 3 < n; ++j)
            out.insert(out.end(), {4 * j, 4 * j + 1, 4 * j + 2, 4 * j, 4 * j + 2, 4 * j + 3});
        break;
    case BgKind::LINE_STRIP:
    case BgKind::OUTLINE_STRIP:
        if (targetKind != BgKind::LINES)
            break;
        for (int i = 1; i < n; ++i)
            out.insert(out.end(), {i - 1, i});
        break;
    case BgKind::TRIANGLE_STRIP:
        if (targetKind != BgKind::TRIANGLES)
            break;
        // Every second triangle is turned so that all keep the strip's winding.
        for (int k = 0; k + 2 < n; ++k) {
            if (k % 2 == 0)
                out.insert(out.end(), {k, k + 1, k + 2});
            else
                out.insert(out.end(), {k + 1, k, k + 2});
        }
        break;
    case BgKind::TRIANGLE_FAN:
        if (targetKind != BgKind::TRIANGLES)
            break;
        for (int i = 2; i < n; ++i)
            out.insert(out.end(), {0, i - 1, i});
        break;
    case BgKind::POLYGON:
    case BgKind::FACE_POLYGON: {
        if (targetKind != BgKind::TRIANGLES)
            break;
        triangulateCorners(corners(), out);
        break;
    }
    default:
        break;
    }
    if (!out.empty())
        emitPositions(out.data(), int(out.size()));
}

} // namespace qwk
