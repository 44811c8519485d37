/*
 * Fills a bundle's vertex table and generates texture coordinates and normals from a box or a
 * grid. setCoords or setCoords2D comes first, since it formats the table and resets the bundle;
 * the generating methods then work from the rows in the table. Grid data is built as a list in
 * stored order, where a vertex's index is row * columns + column, and passed to AgTableSetter in
 * one call.
 */
#include "geometry/BgVertsSetter.h"

#include "base/BoundingBox.h"
#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "geometry/BoxTexMapping.h"
#include "geometry/ListFiller.h"

#include <algorithm>
#include <climits>

namespace qwk {

BgVertsSetter::BgVertsSetter(BgVerts& verts) : AgTableSetter(verts.table()), m_verts(&verts) {}

void BgVertsSetter::setCoords(const Point3DList& points, int vertexFlags, int indexFlags, int setCount)
{
    table().setFormat(vertexFlags, setCount);
    m_verts->owner().reset(vertexFlags, indexFlags, setCount);
    AgTableSetter::setCoords(points);
}

void BgVertsSetter::setCoords2D(const Point2DList& points, int vertexFlags, int indexFlags, int setCount)
{
    table().setFormat(vertexFlags, setCount);
    m_verts->owner().reset(vertexFlags, indexFlags, setCount);
    AgTableSetter::setCoords2D(points);
}

void BgVertsSetter::setDefaultTexCoords(int set, const DBoundingBox& box)
{
    if (table().has(AgTable::DERIVED_TEXCOORD)) {
        // The mapping can stand in for set 0 alone, so a request for another set writes nothing.
        if (set == 0)
            m_verts->deriveDefaultTexCoords(box);
        return;
    }
    const BoxTexMapping mapping(box);
    const int n = table().rowCount();
    if (!mapping.usable() || n == 0)
        return;
    // Written row by row: a list of the coordinates first would cost as much
    // memory again as the column.
    AgTable& own = table();
    for (int i = 0; i < n; ++i)
        own.setTexCoordAt(i, set, mapping.map(own.coordAt(i)));
}

int64_t BgVertsSetter::gridEntries(int columns, int rows) const
{
    if (columns <= 0 || rows <= 0)
        return 0;
    // Multiplied in 64 bits, as the product of two large ints would overflow.
    const int64_t cells = int64_t(columns) * rows;
    const int present = table().rowCount();
    // A 4 x 3 grid has 12 cells; over a table of 10 rows the result is 10, so no entry is made for
    // a row that does not exist.
    if (present > 0)
        return std::min<int64_t>(cells, present);
    return cells <= INT_MAX / Point2DList::kItemSize ? cells : 0;
}

void BgVertsSetter::setGridTexCoords(int set, bool rowsAscending, int columns, int rows)
{
    const int64_t n = gridEntries(columns, rows);
    if (n == 0)
        return;
    // Five columns give steps of 0.25, so s runs 0, 0.25 ... 1. A single column or row gets step
    // 0, which avoids dividing by zero.
    const float ds = columns > 1 ? 1.0f / float(columns - 1) : 0.0f;
    const float dt = rows > 1 ? 1.0f / float(rows - 1) : 0.0f;
    Point2DList coords;
    {
        // Sized once: a grid's lists are large, and growing by doubling
        // would hold the old and the new buffer at once.
        ListFiller<Point2DList, Point2D> filler(coords, n);
        for (int64_t k = 0; k < n; ++k) {
            const int c = int(k % columns);
            const int stored = int(k / columns);
            // With 3 rows stored in descending order, stored row 0 becomes r = 2 and gets t = 2 *
            // 0.5 = 1.
            const int r = rowsAscending ? stored : rows - 1 - stored;
            filler.add(Point2D(c * ds, float(r) * dt));
        }
    }
    // The filler's destructor sets the final list size, so the list is passed on after the
    // filler's block has closed.
    AgTableSetter::setTexCoords(set, coords);
}

bool BgVertsSetter::setGridTexCoordsFrom(int set, const Point2DList* list, bool rowsAscending, int columns,
                                         int rows)
{
    if (!list || list->count() == 0) {
        setGridTexCoords(set, rowsAscending, columns, rows);
        return true;
    }
    // An empty grid counts as success with nothing written; false is kept for a list that is too
    // short.
    if (columns <= 0 || rows <= 0)
        return true;
    if (list->count() < int64_t(columns) * rows)
        return false;
    Point2DList coords;
    for (int stored = 0; stored < rows; ++stored) {
        // The list is read by logical row: with 3 descending rows of 4 columns, the first stored
        // row takes entries 8 to 11.
        const int r = rowsAscending ? stored : rows - 1 - stored;
        for (int c = 0; c < columns; ++c)
            coords.add(list->get(r * columns + c));
    }
    AgTableSetter::setTexCoords(set, coords);
    return true;
}

void BgVertsSetter::computeGridNormals(bool /*rowsAscending*/, int columns, int rows)
{
    const int64_t n = gridEntries(columns, rows);
    if (n == 0)
        return;
    const int C = columns;
    const int R = rows;
    const AgTable& t = table();
    auto at = [&](int m, int i) { return t.coordAt(int(int64_t(m) * C + i)); };
    Point3DList normals;
    {
        // Sized once, as the texture coordinates are.
        ListFiller<Point3DList, Point3D> filler(normals, n);
        for (int64_t k = 0; k < n; ++k) {
            const int m = int(k / C);
            const int i = int(k % C);
            const Point3D self = at(m, i);
            // A row or column whose ends coincide is a closed ring: its ends take
            // their neighbours across the seam.
            const bool rowClosed = at(m, 0).nearlyEquals(at(m, C - 1));
            // A single row or column equals itself and so counts as closed; the C >= 2 and R >= 2
            // tests below keep the wrapped index from becoming -1 or running past the end.
            const bool columnClosed = at(0, i).nearlyEquals(at(R - 1, i));
            Point3D left = self, right = self, down = self, up = self;
            // On a closed ring the last column repeats the first, so the wrap skips the duplicate:
            // with C = 5, column 0 takes column 3 on its left and column 4 takes column 1 on its
            // right. At an open edge the vertex stands in for its missing neighbour, giving a
            // one-sided difference.
            if (i >= 1)
                left = at(m, i - 1);
            else if (rowClosed && C >= 2)
                left = at(m, C - 2);
            if (i + 1 < C)
                right = at(m, i + 1);
            else if (rowClosed && C >= 2)
                right = at(m, 1);
            if (m >= 1)
                down = at(m - 1, i);
            else if (columnClosed && R >= 2)
                down = at(R - 2, i);
            if (m + 1 < R)
                up = at(m + 1, i);
            else if (columnClosed && R >= 2)
                up = at(1, i);
            Point3D normal;
            // Columns running along +x and rows along +y give a normal along +z; swapping the
            // operands would flip it.
            normal.setCross(right - left, up - down);
            normal.normalize();
            filler.add(normal);
        }
    }
    AgTableSetter::setNormals(normals);
}

void BgVertsSetter::setTexGenMode(int set, const std::wstring& mode, const DoubleList& parameters)
{
    m_verts->owner().setTexGenMode(set, mode, parameters);
}

} // namespace qwk
