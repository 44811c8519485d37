/*
 * Holds the indices of one primitive list together with the attributes stored per index, and falls
 * back on the owner's vertex table when gathering attributes the list has no column for. Flat
 * triangle normals may be derived from the positions on each read instead of being stored;
 * m_derived records this and whether the winding has been reversed since. Row p of the per-index
 * table belongs to index p, so reordering moves both together. Whoever changes vertex positions
 * has to call storeFlatNormals first if the old normals are to be kept.
 */
#include "geometry/BgInd.h"

#include "base/Colors.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVerts.h"
#include "geometry/GeomHelpers.h"

#include <climits>
#include <utility>
#include <vector>

namespace qwk {

// The owner is referred to, not owned, and has to outlive the list.
BgInd::BgInd(BgGeom& owner) : m_owner(&owner) {}

BgVerts& BgInd::verts() const
{
    return m_owner->verts();
}

void BgInd::copyFrom(const BgInd& src)
{
    if (this == &src)
        return;
    m_kind = src.m_kind;
    m_indices.assign(src.m_indices);
    m_table.copyFrom(src.m_table);
    // The owner is not copied: derived normals are computed from this list's own vertices from now
    // on, so they match src's only if the positions do.
    m_derived = src.m_derived;
}

void BgInd::shareFrom(const BgInd& src)
{
    if (this == &src)
        return;
    m_kind = src.m_kind;
    m_indices.shareFrom(src.m_indices);
    m_table.shareFrom(src.m_table);
    m_derived = src.m_derived;
}

bool BgInd::readsSameAs(const BgInd& src) const
{
    // Comparing buffer addresses answers in constant time for the indices. A list with the same
    // values in a buffer of its own does not count as the same.
    return m_kind == src.m_kind && m_derived == src.m_derived && m_indices.count() == src.m_indices.count() &&
           m_indices.data() == src.m_indices.data() && m_table.readsSameAs(src.m_table);
}

void BgInd::appendIndices(const int* values, int n)
{
    appendRaw(values, n);
}

void BgInd::appendIndices(const IntegerList& values)
{
    appendRaw(values.data(), values.count());
}

void BgInd::takeIndices(IntegerList& values)
{
    // An empty list takes over the buffer and avoids copying a large index array; otherwise the
    // values are appended under appendRaw's size limit.
    if (m_indices.count() == 0)
        m_indices = std::move(values);
    else
        appendRaw(values.data(), values.count());
    values.clear();
}

// The index list's byte size stays within its limit; past it the list is
// emptied rather than left half-written.
void BgInd::appendRaw(const void* values, int n)
{
    if (n <= 0)
        return;
    // The sum is formed in 64 bits because two int counts could overflow. With 4-byte ints the
    // limit is 536870911 indices, which also keeps the byte count below within int.
    if (int64_t(m_indices.count()) + n > INT_MAX / int64_t(sizeof(int))) {
        m_indices.clear();
        return;
    }
    m_indices.append(values, n * int(sizeof(int)));
}

void BgInd::clear()
{
    m_indices.clear();
    m_table.setSize(0);
    // Deriving ends with the content, so a list that is refilled needs deriveFlatNormals again.
    m_derived = Derived::None;
}

Point3D BgInd::normalAt(int position) const
{
    return derivesFlatNormals() ? flatNormalAt(position) : m_table.normalAt(position);
}

// The same arithmetic as the stored flat normals, on the same corners, so
// that both give the very same vectors.
Point3D BgInd::flatNormalAt(int position) const
{
    // Rounds down to the triangle's first corner: position 7 gives 6 and needs at least 9 indices.
    // A negative position needs its own test, since -1 would round to 0 and pass as the first
    // triangle.
    const int first = position - position % 3;
    if (position < 0 || first + 2 >= indexCount())
        return Point3D();
    const BgVerts& v = verts();
    const Point3D a = v.coordAt(indexAt(first));
    const Point3D b = v.coordAt(indexAt(first + 1));
    const Point3D c = v.coordAt(indexAt(first + 2));
    if (m_derived != Derived::Reversed)
        return triangleNormal(a, b, c);
    // A triangle first wound 5, 6, 7 now stands as 5, 7, 6, so swapping the last two corners
    // restores the first order before the result is negated.
    const Point3D n = triangleNormal(a, c, b);
    return Point3D(-n.x, -n.y, -n.z);
}

void BgInd::deriveFlatNormals()
{
    if (m_kind != BgKind::TRIANGLES)
        return;
    // Stored normals go, because a list either stores or derives them. Deriving starts from the
    // present winding, even if the list was reversed earlier.
    m_table.removeNormals();
    m_derived = Derived::AsWound;
}

void BgInd::storeFlatNormals()
{
    if (!derivesFlatNormals())
        return;
    // The column is added while the list still counts as deriving, and m_derived is reset only
    // after the loop, because flatNormalAt needs it to know whether to negate. Rows outside whole
    // triangles receive the zero vector.
    m_table.addNormals();
    // A table without columns held no rows: give every index its row.
    if (m_table.rowCount() < indexCount())
        m_table.setRowCount(indexCount());
    const int n = m_table.rowCount();
    for (int p = 0; p < n; ++p)
        m_table.setNormalAt(p, flatNormalAt(p));
    m_derived = Derived::None;
}

Point2D BgInd::texCoordAt(int position, int set) const
{
    return m_table.texCoordAt(position, set);
}

bool BgInd::hasRgbColors() const
{
    return m_table.has(AgTable::RGB) || verts().table().has(AgTable::RGB);
}

bool BgInd::hasRgbaColors() const
{
    return m_table.has(AgTable::RGBA) || verts().table().has(AgTable::RGBA);
}

bool BgInd::hasNormals() const
{
    return derivesFlatNormals() || m_table.has(AgTable::NORMAL) || verts().table().has(AgTable::NORMAL);
}

bool BgInd::hasTexCoords() const
{
    return m_table.has(AgTable::TEXCOORD) || verts().hasTexCoords();
}

int BgInd::colorComponentCount() const
{
    const AgTable& v = verts().table();
    // The per-index table decides before the vertex table: RGBA per index over RGB per vertex
    // gives 4.
    if (m_table.has(AgTable::RGB))
        return 3;
    if (m_table.has(AgTable::RGBA))
        return 4;
    if (v.has(AgTable::RGB))
        return 3;
    if (v.has(AgTable::RGBA))
        return 4;
    return 0;
}

void BgInd::getIndexedCoords(Point3DList& out) const
{
    const BgVerts& v = verts();
    // Gives one point per index, so a vertex used by several triangles appears several times.
    const int n = indexCount();
    for (int p = 0; p < n; ++p)
        out.add(v.coordAt(indexAt(p)));
}

void BgInd::getIndexedColors(Color3FList& out) const
{
    // Colours with alpha are not converted: if neither table has RGB, out receives nothing.
    // getIndexedColorsRgba mirrors this for RGBA.
    if (m_table.has(AgTable::RGB)) {
        m_table.getColors(out);
    } else if (verts().table().has(AgTable::RGB)) {
        const int n = indexCount();
        for (int p = 0; p < n; ++p)
            out.add(verts().colorAt(indexAt(p)));
    }
}

void BgInd::getIndexedColorsRgba(Color4FList& out) const
{
    if (m_table.has(AgTable::RGBA)) {
        m_table.getColorsRgba(out);
    } else if (verts().table().has(AgTable::RGBA)) {
        const int n = indexCount();
        for (int p = 0; p < n; ++p)
            out.add(verts().colorRgbaAt(indexAt(p)));
    }
}

void BgInd::getIndexedNormals(Point3DList& out) const
{
    // Derived normals come first, since a deriving list has no normal column and would otherwise
    // fall through to the vertex normals. Indices left over after the last whole triangle give
    // zero vectors here.
    if (derivesFlatNormals()) {
        const int n = indexCount();
        for (int p = 0; p < n; ++p)
            out.add(flatNormalAt(p));
    } else if (m_table.has(AgTable::NORMAL)) {
        m_table.getNormals(out);
    } else if (verts().table().has(AgTable::NORMAL)) {
        const int n = indexCount();
        for (int p = 0; p < n; ++p)
            out.add(verts().normalAt(indexAt(p)));
    }
}

void BgInd::getIndexedTexCoords(Point2DList& out, int& setCount) const
{
    // The count is set even when no coordinates follow. Entries run set by set within each index:
    // with two sets, index 0 set 0, index 0 set 1, then index 1 set 0.
    setCount = m_owner->texCoordSetCount();
    if (m_table.has(AgTable::TEXCOORD)) {
        m_table.getTexCoords(out);
    } else if (verts().hasTexCoords()) {
        const int n = indexCount();
        for (int p = 0; p < n; ++p)
            for (int s = 0; s < setCount; ++s)
                out.add(verts().texCoordAt(indexAt(p), s));
    }
}

int64_t BgInd::indexedTexCoordCount() const
{
    const int64_t sets = m_owner->texCoordSetCount();
    int64_t count = 0;
    // Takes the same branches as getIndexedTexCoords, multiplying in 64 bits so that a large mesh
    // does not overflow before the limit is checked.
    if (m_table.has(AgTable::TEXCOORD))
        count = int64_t(m_table.rowCount()) * m_table.setCount();
    else if (verts().hasTexCoords())
        count = int64_t(indexCount()) * sets;
    // The per-index column is gathered only when it fits; the other way
    // adds entry by entry, which is not followed past the limit.
    if (count * Point2DList::kItemSize > INT_MAX)
        return m_table.has(AgTable::TEXCOORD) ? 0 : -1;
    return count;
}

Point2D BgInd::indexedTexCoordEntry(int64_t e) const
{
    if (m_table.has(AgTable::TEXCOORD)) {
        const int sets = m_table.setCount();
        // Undoes the order in which entries are gathered: with two sets, entry 5 is set 1 of
        // position 2. Without sets there is no valid e, so the division by zero is not reached by
        // callers that keep to the range.
        return m_table.texCoordAt(int(e / sets), int(e % sets));
    }
    const int sets = m_owner->texCoordSetCount();
    return verts().texCoordAt(indexAt(int(e / sets)), int(e % sets));
}

void BgInd::reorderGroups(int n, const int* order)
{
    // Integer division drops an incomplete last group: 7 indices in groups of 3 keep 6. The result
    // is built aside, because every group is read from the old indices and rows.
    const int groups = indexCount() / n;
    std::vector<int> indices;
    indices.reserve(size_t(groups) * n);
    AgTable rows;
    rows.setFormat(m_table.flags(), m_table.setCount());
    for (int g = 0; g < groups; ++g) {
        for (int k = 0; k < n; ++k) {
            // Index and table row are taken from the same old position, which keeps each corner's
            // attributes with its vertex. For group 1 and the order 0, 2, 1 the positions are 3,
            // 5, 4.
            const int p = g * n + order[k];
            indices.push_back(indexAt(p));
            rows.appendRow(m_table, p);
        }
    }
    m_indices.clear();
    appendIndices(indices.data(), int(indices.size()));
    m_table.copyFrom(rows);
    // The faces now show their other side, so stored normals have to turn with them. Derived ones
    // have no column here and are handled by reverseTriangles.
    m_table.negateNormals();
}

void BgInd::reverseTriangles()
{
    // The first corner stays in place and the other two swap, so a second reversal restores the
    // order of every complete triangle.
    static const int order[3] = {0, 2, 1};
    reorderGroups(3, order);
    // The order is its own inverse: derived normals read the corners back
    // in their first order and negate the result.
    if (derivesFlatNormals())
        m_derived = m_derived == Derived::AsWound ? Derived::Reversed : Derived::AsWound;
}

void BgInd::reverseQuads()
{
    // Keeps the first corner and walks the quad the other way: 4, 5, 6, 7 becomes 4, 7, 6, 5.
    static const int order[4] = {0, 3, 2, 1};
    reorderGroups(4, order);
}

void BgInd::deriveEdges(BgInd& out) const
{
    const int colorFlags = m_table.flags() & (AgTable::RGB | AgTable::RGBA);
    // out has to be a different list, because clearing it comes before this list's indices are
    // read. Its indices still refer to this list's vertices, so it needs an owner with the same
    // ones.
    out.clear();
    out.setKind(BgKind::LINES);
    out.table().setFormat(colorFlags, 0);

    // A triangle 5, 6, 7 gives the segments 5-6, 6-7 and 7-5. An edge shared by two triangles is
    // written once for each.
    static const int order[6] = {0, 1, 1, 2, 2, 0};
    const int triangles = indexCount() / 3;
    std::vector<int> edges;
    edges.reserve(size_t(triangles) * 6);
    AgTable rows;
    // The rows take the full format of the source table, although only their colours are read
    // below.
    rows.setFormat(m_table.flags(), m_table.setCount());
    for (int t = 0; t < triangles; ++t) {
        for (int k : order) {
            edges.push_back(indexAt(3 * t + k));
            // One row per segment end, in step with edges, so each end keeps the colour its corner
            // had in that triangle.
            if (colorFlags)
                rows.appendRow(m_table, 3 * t + k);
        }
    }

    BgIndSetter setter(out, BgKind::LINES, colorFlags, 0);
    setter.setIndexArray(int(edges.size()), edges.data());
    if (colorFlags & AgTable::RGB) {
        Color3FList colors;
        rows.getColors(colors);
        setter.setColorsIfAny(colors);
    } else if (colorFlags & AgTable::RGBA) {
        Color4FList colors;
        rows.getColorsRgba(colors);
        setter.setColorsRgbaIfAny(colors);
    }
    setter.commit();
}

} // namespace qwk
