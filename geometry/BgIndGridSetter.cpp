#include "geometry/BgIndGridSetter.h"

#include "geometry/BgGeom.h"
#include "geometry/CornerGroups.h"
#include "geometry/GeomHelpers.h"

#include <climits>
#include <initializer_list>

namespace qwk {

namespace {

// Which corner of a cell each position is: see the cell layout in the header.
constexpr int kCellCorners = 6;

// The own normal column, read in place: every corner position of the grid
// has its row (checked before use).
struct GridNormals {
    double* column;
    int stride;
    Point3D get(int p) const
    {
        const double* r = column + int64_t(p) * stride;
        return Point3D(r[0], r[1], r[2]);
    }
    void set(int p, const Point3D& n)
    {
        double* r = column + int64_t(p) * stride;
        r[0] = n.x;
        r[1] = n.y;
        r[2] = n.z;
    }
};

} // namespace

BgIndGridSetter::BgIndGridSetter(BgInd& target, int flags, int setCount, int columns, int rows,
                                 bool wrapColumns, bool wrapRows)
    : m_columns(columns), m_rows(rows), m_wrapColumns(wrapColumns), m_wrapRows(wrapRows), m_target(&target),
      m_perIndex(target.table())
{
    m_perIndex.table().setFormat(flags, setCount);
}

// Cells whose six indices fit in an index list; 0 for a grid too small or too large.
int BgIndGridSetter::cellCount() const
{
    if (m_columns < 2 || m_rows < 2)
        return 0;
    const int64_t cells = int64_t(m_columns - 1) * (m_rows - 1);
    return cells * kCellCorners <= INT_MAX / int64_t(sizeof(int)) ? int(cells) : 0;
}

void BgIndGridSetter::buildTriangles()
{
    const int cells = cellCount();
    const int64_t total = int64_t(m_indices.count()) + int64_t(cells) * kCellCorners;
    // The list grows once to its final size instead of cell by cell.
    if (cells > 0 && total <= INT_MAX / int64_t(sizeof(int))) {
        int p = m_indices.count();
        m_indices.setSize(int(total * int64_t(sizeof(int))));
        for (int r = 0; r + 1 < m_rows; ++r) {
            for (int c = 0; c + 1 < m_columns; ++c) {
                for (const int v : {vertex(r + 1, c), vertex(r, c), vertex(r, c + 1), vertex(r + 1, c),
                                    vertex(r, c + 1), vertex(r + 1, c + 1)})
                    m_indices.set(p++, v);
            }
        }
    }
    m_perIndex.table().setRowCount(m_indices.count());
}

void BgIndGridSetter::buildLines()
{
    std::vector<int> out;
    const int64_t vertices = m_columns > 0 && m_rows > 0 ? int64_t(m_columns) * m_rows : 0;
    if (vertices * 4 <= INT_MAX / int64_t(sizeof(int))) {
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < m_columns; ++c) {
                if (c + 1 < m_columns)
                    out.insert(out.end(), {vertex(r, c), vertex(r, c + 1)});
                if (r + 1 < m_rows)
                    out.insert(out.end(), {vertex(r, c), vertex(r + 1, c)});
            }
        }
    }
    m_indices.append(out.data(), int(out.size() * sizeof(int)));
    m_perIndex.table().setRowCount(m_indices.count());
}

bool BgIndGridSetter::cellOrder(int entries, bool rowsAscending, std::vector<int>& order) const
{
    const int cells = cellCount();
    if (entries < cells || cells == 0)
        return false;
    const int perRow = m_columns - 1;
    order.clear();
    order.reserve(size_t(cells));
    for (int k = 0; k + 1 < m_rows; ++k) {
        const int r = rowsAscending ? k : m_rows - 2 - k;
        for (int c = 0; c < perRow; ++c)
            order.push_back(r * perRow + c);
    }
    return true;
}

// Each cell's entry goes on its six corners, straight into the own rows.
template <class List, class Write>
bool BgIndGridSetter::spreadCells(const List* list, bool rowsAscending, Write write)
{
    std::vector<int> order;
    if (!list || !cellOrder(list->count(), rowsAscending, order))
        return false;
    AgTable& own = m_perIndex.table();
    if (own.rowCount() == 0)
        own.setRowCount(int64_t(order.size()) * kCellCorners);
    int corner = 0;
    for (int entry : order) {
        const auto value = list->get(entry);
        for (int k = 0; k < kCellCorners; ++k)
            write(own, corner++, value);
    }
    return true;
}

bool BgIndGridSetter::setCellNormals(const Point3DList* normals, bool rowsAscending)
{
    return spreadCells(normals, rowsAscending,
                       [](AgTable& t, int p, const Point3D& n) { t.setNormalAt(p, n); });
}

bool BgIndGridSetter::setCellColors(const Color3FList* colors, bool rowsAscending)
{
    return spreadCells(colors, rowsAscending,
                       [](AgTable& t, int p, const Color3F& c) { t.setColorAt(p, c); });
}

bool BgIndGridSetter::setCellColorsRgba(const Color4FList* colors, bool rowsAscending)
{
    return spreadCells(colors, rowsAscending,
                       [](AgTable& t, int p, const Color4F& c) { t.setColorRgbaAt(p, c); });
}

void BgIndGridSetter::computeGridNormals()
{
    const int cells = cellCount();
    AgTable& own = m_perIndex.table();
    if (cells == 0 || !own.has(AgTable::NORMAL))
        return;
    if (own.rowCount() == 0)
        own.setRowCount(int64_t(cells) * kCellCorners);
    const BgVerts& verts = m_target->verts();
    // Written in place; a table with fewer rows than corners keeps the rest unwritten.
    GridNormals normals{own.data() + own.normalOffset(), own.rowWidth()};
    const int rows = own.rowCount();
    int cell = 0;
    for (int r = 0; r + 1 < m_rows; ++r) {
        for (int c = 0; c + 1 < m_columns; ++c, ++cell) {
            const Point3D a = verts.coordAt(vertex(r + 1, c));
            const Point3D b = verts.coordAt(vertex(r, c));
            const Point3D d = verts.coordAt(vertex(r, c + 1));
            const Point3D e = verts.coordAt(vertex(r + 1, c + 1));
            Point3D n = triangleNormal(a, b, d) + triangleNormal(a, d, e);
            n.normalize();
            for (int k = 0; k < kCellCorners; ++k) {
                const int p = cell * kCellCorners + k;
                if (p < rows)
                    normals.set(p, n);
            }
        }
    }
}

void BgIndGridSetter::applyCreaseAngle(double angle)
{
    double cosLimit = 1.0;
    AgTable& own = m_perIndex.table();
    const int cells = cellCount();
    if (!creaseCosLimit(angle, cosLimit) || !own.has(AgTable::NORMAL) || cells == 0 ||
        own.rowCount() < int64_t(cells) * kCellCorners)
        return;
    const int cellRows = m_rows - 1;
    const int cellColumns = m_columns - 1;
    // A cell index outside the grid wraps to the far side or drops out.
    auto wrap = [](int k, int count, bool wraps) {
        if (k >= 0 && k < count)
            return k;
        if (!wraps)
            return -1;
        return k < 0 ? count - 1 : 0;
    };
    GridNormals normals{own.data() + own.normalOffset(), own.rowWidth()};
    CornerScratch scratch;
    for (int i = 0; i < m_rows; ++i) {
        const int above = wrap(i - 1, cellRows, m_wrapRows);
        const int below = wrap(i, cellRows, m_wrapRows);
        for (int j = 0; j < m_columns; ++j) {
            const int left = wrap(j - 1, cellColumns, m_wrapColumns);
            const int right = wrap(j, cellColumns, m_wrapColumns);
            int corners[6];
            int m = 0;
            auto add = [&](int r, int c, std::initializer_list<int> positions) {
                if (r < 0 || c < 0)
                    return;
                for (int k : positions)
                    corners[m++] = (r * cellColumns + c) * kCellCorners + k;
            };
            add(above, left, {5});
            add(above, right, {0, 3});
            add(below, left, {2, 4});
            add(below, right, {1});
            groupCornerNormals(corners, m, normals, cosLimit, true, scratch);
        }
    }
}

void BgIndGridSetter::commit(int kind)
{
    AgTable& own = m_perIndex.table();
    AgTable& target = m_target->table();
    m_target->setKind(kind);
    if (own.flags() != target.flags() || own.setCount() != target.setCount()) {
        m_target->clear();
        target.setFormat(own.flags(), own.setCount());
    }
    // The setter is spent by its commit, so its rows and indices are handed
    // over: a target without rows takes the own buffer instead of a copy of
    // it (a large grid's rows are most of its memory). Both lists are then
    // empty, so a repeated commit adds nothing.
    if (target.count() == 0)
        target.appendAllTaking(own);
    else
        m_perIndex.commit();
    m_target->appendIndices(m_indices);
    own.setRowCount(0);
    m_indices.clear();
}

} // namespace qwk
