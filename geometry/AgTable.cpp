/*
 * Stores vertices as one flat run of doubles and reads, writes and reshapes their columns. Flags
 * and set count decide where a column starts and how wide a row is, so these and the row width
 * have to change together: setFormat does it on an emptied table, the insert and remove helpers on
 * a filled one. Whole-column methods step through rowData plus a column offset, while the per-row
 * ones check index and column first. Sizing, column insertion and appending test the new total in
 * 64 bits before the array grows.
 */
#include "geometry/AgTable.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Points.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace qwk {

// The limit is one of bytes: with 8-byte doubles, INT_MAX / 8 allows 268435455 values. Dividing
// the limit instead of multiplying the argument keeps the test itself from overflowing.
bool fitsDoubleArray(int64_t doubles)
{
    return doubles >= 0 && doubles <= INT_MAX / int64_t(sizeof(double));
}

namespace {

// Whether a whole column of entries fits in an item list of that item size.
bool fitsList(int64_t entries, int itemSize)
{
    // The product is formed in 64 bits because entries is int64_t, so a column that is too large
    // is noticed here instead of wrapping.
    return entries * itemSize <= INT_MAX;
}

} // namespace

AgTable::AgTable()
{
    // No flags are set yet, so there are no columns; a width of one stands in until setFormat,
    // copyFrom or shareFrom brings another.
    setRowWidth(1);
}

// With XYZ, NORMAL and TEXCOORD and two sets, normals start at 3, texture coordinates at 6, and a
// row is 6 + 2 * 2 = 10 doubles wide. DERIVED_TEXCOORD stays in the flags but adds no width.
void AgTable::setFormat(int flags, int setCount)
{
    // normalOffset adds the widths of both position kinds, so keeping both flags would reserve
    // seven columns for one position.
    if (flags & XYZ)
        flags &= ~XYZW;
    m_flags = flags;
    // A row wider than the array's limit could never be stored; the cap keeps
    // the width arithmetic in range.
    constexpr int kMaxSets = (INT_MAX / int(sizeof(double)) - 16) / 2;
    // The other columns take at most 4 + 3 + 3 + 4 = 14 doubles, less than the 16 held back, so
    // even a row at the cap fits the array.
    m_setCount = (flags & TEXCOORD) ? std::clamp(setCount, 0, kMaxSets) : 0;
    // The old values were laid out for the old width, so they go before it changes.
    setSize(0);
    setRowWidth(texCoordOffset() + 2 * m_setCount);
}

// Each offset method builds on the one for the column before it and adds that column's width if it
// is present. The result also holds for an absent column: it is the place where the insertion
// methods put it.
int AgTable::normalOffset() const
{
    return (has(XYZ) ? 3 : 0) + (has(XYZW) ? 4 : 0);
}

int AgTable::rgbOffset() const
{
    return normalOffset() + (has(NORMAL) ? 3 : 0);
}

int AgTable::rgbaOffset() const
{
    return rgbOffset() + (has(RGB) ? 3 : 0);
}

int AgTable::texCoordOffset() const
{
    return rgbaOffset() + (has(RGBA) ? 4 : 0);
}

bool AgTable::setRowCount(int64_t rows)
{
    // A negative count is taken as zero rows. Three rows of width 10 ask for 30 doubles; the total
    // has to pass the test before it is cast to int.
    const int64_t total = std::max<int64_t>(rows, 0) * rowWidth();
    if (!fitsDoubleArray(total)) {
        setSize(0);
        return false;
    }
    setSizeZeroed(static_cast<int>(total));
    return true;
}

void AgTable::copyFrom(const AgTable& src)
{
    if (this == &src)
        return;
    assign(src);
    setRowWidth(src.rowWidth());
    m_flags = src.m_flags;
    m_setCount = src.m_setCount;
}

void AgTable::shareFrom(const AgTable& src)
{
    if (this == &src)
        return;
    // The qualified name reaches the base's version; an unqualified call would find this method
    // again and never end.
    DoubleArray::shareFrom(src);
    setRowWidth(src.rowWidth());
    m_flags = src.m_flags;
    m_setCount = src.m_setCount;
}

// Gives the stored x, y and z without dividing by w, unlike coordAt: the homogeneous row (2, 4, 6,
// 2) comes out as (2, 4, 6) here and as (1, 2, 3) there.
void AgTable::getCoords(Point3DList& out) const
{
    out.clear();
    if (!hasPositions() || !fitsList(rowCount(), Point3DList::kItemSize))
        return;
    const int rows = rowCount();
    for (int i = 0; i < rows; ++i) {
        const double* r = rowData(i);
        out.add(Point3D(r[0], r[1], r[2]));
    }
}

void AgTable::getNormals(Point3DList& out) const
{
    out.clear();
    if (!has(NORMAL) || !fitsList(rowCount(), Point3DList::kItemSize))
        return;
    const int rows = rowCount();
    const int off = normalOffset();
    for (int i = 0; i < rows; ++i) {
        const double* r = rowData(i) + off;
        out.add(Point3D(r[0], r[1], r[2]));
    }
}

void AgTable::getColors(Color3FList& out) const
{
    out.clear();
    if (!has(RGB) || !fitsList(rowCount(), Color3FList::kItemSize))
        return;
    const int rows = rowCount();
    const int off = rgbOffset();
    for (int i = 0; i < rows; ++i) {
        const double* r = rowData(i) + off;
        out.add(Color3F(float(r[0]), float(r[1]), float(r[2])));
    }
}

void AgTable::getColorsRgba(Color4FList& out) const
{
    out.clear();
    if (!has(RGBA) || !fitsList(rowCount(), Color4FList::kItemSize))
        return;
    const int rows = rowCount();
    const int off = rgbaOffset();
    for (int i = 0; i < rows; ++i) {
        const double* r = rowData(i) + off;
        out.add(Color4F(float(r[0]), float(r[1]), float(r[2]), float(r[3])));
    }
}

void AgTable::getTexCoords(Point2DList& out) const
{
    out.clear();
    // A row yields one entry per set, so 3 rows with 2 sets need 6 entries, and set s of row i
    // lands at i * m_setCount + s.
    if (!has(TEXCOORD) || !fitsList(int64_t(rowCount()) * m_setCount, Point2DList::kItemSize))
        return;
    const int rows = rowCount();
    const int off = texCoordOffset();
    for (int i = 0; i < rows; ++i) {
        const double* r = rowData(i) + off;
        for (int s = 0; s < m_setCount; ++s)
            out.add(Point2D(r[2 * s], r[2 * s + 1]));
    }
}

void AgTable::setCoords(const Point3DList& points)
{
    const int n = points.count();
    // The rows are created before the position test, so a format without positions still gets its
    // row count from the list.
    if (!setRowCount(n) || !hasPositions())
        return;
    const bool homogeneous = has(XYZW);
    for (int i = 0; i < n; ++i) {
        const Point3D p = points.get(i);
        double* r = rowData(i);
        r[0] = p.x;
        r[1] = p.y;
        r[2] = p.z;
        if (homogeneous)
            r[3] = 1.0;
    }
}

void AgTable::setCoords2D(const Point2DList& points)
{
    const int n = points.count();
    if (!setRowCount(n) || !hasPositions())
        return;
    const bool homogeneous = has(XYZW);
    for (int i = 0; i < n; ++i) {
        const Point2D p = points.get(i);
        double* r = rowData(i);
        r[0] = p.x;
        r[1] = p.y;
        r[2] = 0.0;
        if (homogeneous)
            r[3] = 1.0;
    }
}

void AgTable::setNormals(const Point3DList& normals)
{
    if (!has(NORMAL))
        return;
    // Column writes never create rows, so the table has to be sized first. Rows past the end of a
    // shorter list keep their values.
    const int n = std::min(rowCount(), normals.count());
    const int off = normalOffset();
    for (int i = 0; i < n; ++i) {
        const Point3D p = normals.get(i);
        double* r = rowData(i) + off;
        r[0] = p.x;
        r[1] = p.y;
        r[2] = p.z;
    }
}

void AgTable::setColors(const Color3FList& colors)
{
    if (!has(RGB))
        return;
    const int n = std::min(rowCount(), colors.count());
    const int off = rgbOffset();
    for (int i = 0; i < n; ++i) {
        const Color3F c = colors.get(i);
        double* r = rowData(i) + off;
        r[0] = c.r;
        r[1] = c.g;
        r[2] = c.b;
    }
}

void AgTable::setColorsRgba(const Color4FList& colors)
{
    if (!has(RGBA))
        return;
    const int n = std::min(rowCount(), colors.count());
    const int off = rgbaOffset();
    for (int i = 0; i < n; ++i) {
        const Color4F c = colors.get(i);
        double* r = rowData(i) + off;
        r[0] = c.r;
        r[1] = c.g;
        r[2] = c.b;
        r[3] = c.a;
    }
}

void AgTable::setTexCoords(int set, const Point2DList& coords)
{
    if (!has(TEXCOORD) || set < 0 || set >= m_setCount)
        return;
    const int n = std::min(rowCount(), coords.count());
    // If the texture columns start at 6, set 1 is written to columns 8 and 9.
    const int off = texCoordOffset() + 2 * set;
    for (int i = 0; i < n; ++i) {
        const Point2D p = coords.get(i);
        double* r = rowData(i) + off;
        r[0] = p.x;
        r[1] = p.y;
    }
}

Point3D AgTable::normalAt(int i) const
{
    if (!inRange(i) || !has(NORMAL))
        return Point3D();
    const double* r = rowData(i) + normalOffset();
    return Point3D(r[0], r[1], r[2]);
}

Color3F AgTable::colorAt(int i) const
{
    if (!inRange(i) || !has(RGB))
        return Color3F();
    const double* r = rowData(i) + rgbOffset();
    return Color3F(float(r[0]), float(r[1]), float(r[2]));
}

Color4F AgTable::colorRgbaAt(int i) const
{
    // The default is opaque black, with alpha 1 rather than 0.
    if (!inRange(i) || !has(RGBA))
        return Color4F(0.0f, 0.0f, 0.0f, 1.0f);
    const double* r = rowData(i) + rgbaOffset();
    return Color4F(float(r[0]), float(r[1]), float(r[2]), float(r[3]));
}

Point2D AgTable::texCoordAt(int i, int set) const
{
    if (!inRange(i) || !has(TEXCOORD) || set < 0 || set >= m_setCount)
        return Point2D();
    const double* r = rowData(i) + texCoordOffset() + 2 * set;
    return Point2D(r[0], r[1]);
}

void AgTable::setNormalAt(int i, const Point3D& n)
{
    if (!inRange(i) || !has(NORMAL))
        return;
    double* r = rowData(i) + normalOffset();
    r[0] = n.x;
    r[1] = n.y;
    r[2] = n.z;
}

void AgTable::setTexCoordAt(int i, int set, const Point2D& t)
{
    if (!inRange(i) || !has(TEXCOORD) || set < 0 || set >= m_setCount)
        return;
    double* r = rowData(i) + texCoordOffset() + 2 * set;
    r[0] = t.x;
    r[1] = t.y;
}

void AgTable::setColorAt(int i, const Color3F& c)
{
    if (!inRange(i) || !has(RGB))
        return;
    double* r = rowData(i) + rgbOffset();
    r[0] = c.r;
    r[1] = c.g;
    r[2] = c.b;
}

void AgTable::setColorRgbaAt(int i, const Color4F& c)
{
    if (!inRange(i) || !has(RGBA))
        return;
    double* r = rowData(i) + rgbaOffset();
    r[0] = c.r;
    r[1] = c.g;
    r[2] = c.b;
    r[3] = c.a;
}

// Column changes keep width, flags and set count in step. A table that would
// pass the array's limit is emptied first, so the insertion cannot throw.
void AgTable::insertFlagColumns(int column, int n, int flag)
{
    // Adding 3 columns to 1000 rows needs 3000 more doubles. When that does not fit, the vertices
    // are given up, but width and flags still change, so callers must take the row count afresh.
    if (!fitsDoubleArray(int64_t(count()) + int64_t(n) * rowCount()))
        setSize(0);
    insertColumns(column, n);
    m_flags |= flag;
}

void AgTable::removeFlagColumns(int column, int n, int flag)
{
    removeColumns(column, n);
    m_flags &= ~flag;
}

void AgTable::addNormals()
{
    // New normals are (0, 0, 0) until they are written; existing ones are left as they are.
    if (!has(NORMAL))
        insertFlagColumns(normalOffset(), 3, NORMAL);
}

void AgTable::removeNormals()
{
    if (has(NORMAL))
        removeFlagColumns(normalOffset(), 3, NORMAL);
}

void AgTable::fillNormals(const Point3D& n)
{
    const int rows = has(NORMAL) ? rowCount() : 0;
    for (int i = 0; i < rows; ++i)
        setNormalAt(i, n);
}

void AgTable::negateNormals()
{
    if (!has(NORMAL))
        return;
    const int rows = rowCount();
    const int off = normalOffset();
    for (int i = 0; i < rows; ++i) {
        double* r = rowData(i) + off;
        r[0] = -r[0];
        r[1] = -r[1];
        r[2] = -r[2];
    }
}

void AgTable::addTexCoordSets(int n)
{
    if (n <= 0)
        return;
    const int old = m_setCount;
    // The insertion point is behind the last set, so it needs the old count. With texture columns
    // at 6, one set and n = 2, four columns go in at 8, and r[2] to r[5] then repeat r[0] and
    // r[1].
    insertFlagColumns(texCoordOffset() + 2 * old, 2 * n, TEXCOORD);
    m_setCount = old + n;
    // New sets repeat each row's last set; the first sets start at (0, 0),
    // which the inserted zeros already are.
    if (old == 0)
        return;
    const int rows = rowCount();
    const int off = texCoordOffset();
    for (int i = 0; i < rows; ++i) {
        double* r = rowData(i) + off;
        for (int s = old; s < m_setCount; ++s) {
            r[2 * s] = r[2 * (old - 1)];
            r[2 * s + 1] = r[2 * (old - 1) + 1];
        }
    }
}

void AgTable::removeTexCoordSets(int n)
{
    if (!has(TEXCOORD))
        return;
    n = std::min(n, m_setCount);
    if (n <= 0)
        return;
    // Sets are taken from the end: removing 2 of 3 drops the four columns that start 2 past the
    // texture offset. The column must be worked out before the count is lowered.
    removeColumns(texCoordOffset() + 2 * (m_setCount - n), 2 * n);
    m_setCount -= n;
    if (m_setCount == 0)
        m_flags &= ~TEXCOORD;
}

void AgTable::setTexCoordSetCount(int n)
{
    n = std::max(n, 0);
    if (n > m_setCount)
        addTexCoordSets(n - m_setCount);
    else if (n < m_setCount)
        removeTexCoordSets(m_setCount - n);
}

// The new colour column is inserted before the old one goes, so a table whose
// only column is the colour keeps its rows.
void AgTable::addColorAlpha(double alpha)
{
    if (!has(RGB))
        return;
    // The colours are read out first. If they do not fit a list, rgb stays empty and the loop
    // below writes nothing.
    Color3FList rgb;
    getColors(rgb);
    if (!has(RGBA))
        insertFlagColumns(rgbaOffset(), 4, RGBA);
    // The insertion may have emptied the table, so the list's length alone would not be a valid
    // bound.
    const int n = std::min(rowCount(), rgb.count());
    const int off = rgbaOffset();
    for (int i = 0; i < n; ++i) {
        const Color3F c = rgb.get(i);
        double* r = rowData(i) + off;
        r[0] = c.r;
        r[1] = c.g;
        r[2] = c.b;
        r[3] = float(alpha);
    }
    // For a table of XYZ and RGB the width goes from 6 to 10 and then to 7: RGBA is inserted and
    // filled at 6, and removing RGB at 3 moves it down to 3. The offset used in the loop is stale
    // from here on.
    removeFlagColumns(rgbOffset(), 3, RGB);
}

void AgTable::dropColorAlpha()
{
    if (!has(RGBA))
        return;
    Color4FList rgba;
    getColorsRgba(rgba);
    if (!has(RGB))
        insertFlagColumns(rgbOffset(), 3, RGB);
    const int n = std::min(rowCount(), rgba.count());
    const int off = rgbOffset();
    for (int i = 0; i < n; ++i) {
        const Color4F c = rgba.get(i);
        double* r = rowData(i) + off;
        r[0] = c.r;
        r[1] = c.g;
        r[2] = c.b;
    }
    // The offset has to be asked for again, as RGB now stands in front. With XYZ and RGBA, RGB
    // went in at 3 and pushed RGBA from 3 to 6, where its four columns are removed.
    removeFlagColumns(rgbaOffset(), 4, RGBA);
}

void AgTable::transform(const Matrix4D& m)
{
    const int rows = rowCount();
    if (has(XYZ)) {
        for (int i = 0; i < rows; ++i) {
            double* r = rowData(i);
            Point3D p(r[0], r[1], r[2]);
            p.transform(m);
            r[0] = p.x;
            r[1] = p.y;
            r[2] = p.z;
        }
    } else if (has(XYZW)) {
        for (int i = 0; i < rows; ++i) {
            double* r = rowData(i);
            Point4D p;
            // Homogeneous rows keep the w of the product; the division is left to coordAt.
            p.setProduct(m, Point4D(r[0], r[1], r[2], r[3]));
            r[0] = p.x;
            r[1] = p.y;
            r[2] = p.z;
            r[3] = p.w;
        }
    }
    if (!has(NORMAL))
        return;
    // Normals are directions: the image of the origin is taken off.
    Point3D origin;
    // With a translation by (5, 0, 0), the normal (0, 1, 0) maps to (5, 1, 0), and taking off (5,
    // 0, 0) gives (0, 1, 0) back. Lengths are not restored: a uniform scale by 2 doubles them.
    origin.transform(m);
    const int off = normalOffset();
    for (int i = 0; i < rows; ++i) {
        double* r = rowData(i) + off;
        Point3D n(r[0], r[1], r[2]);
        n.transform(m);
        r[0] = n.x - origin.x;
        r[1] = n.y - origin.y;
        r[2] = n.z - origin.z;
    }
}

// Acts on XYZ rows only; a table with XYZW positions is left unchanged, and so it is by scale.
void AgTable::translate(const Point3D& d)
{
    if (!has(XYZ))
        return;
    const int rows = rowCount();
    for (int i = 0; i < rows; ++i) {
        double* r = rowData(i);
        r[0] += d.x;
        r[1] += d.y;
        r[2] += d.z;
    }
}

void AgTable::scale(const Point3D& s)
{
    if (!has(XYZ))
        return;
    const int rows = rowCount();
    for (int i = 0; i < rows; ++i) {
        double* r = rowData(i);
        r[0] *= s.x;
        r[1] *= s.y;
        r[2] *= s.z;
    }
}

void AgTable::appendRow(const AgTable& src, int row)
{
    // A row that would pass the limit is dropped without notice, so a caller that needs to know
    // has to compare row counts.
    if (!fitsDoubleArray(int64_t(count()) + rowWidth()))
        return;
    appendRowFrom(row, src);
}

// Only widths are compared, not flags: XYZ with NORMAL and XYZ with RGB are both 6 wide and would
// be joined. Matching columns are the caller's duty.
void AgTable::appendAll(const AgTable& src)
{
    if (src.rowWidth() != rowWidth() || !fitsDoubleArray(int64_t(count()) + src.count()))
        return;
    append(src.data(), src.count());
}

void AgTable::appendAllTaking(AgTable& src)
{
    // In this fallback src keeps its values, whether they were appended or not.
    if (count() != 0 || src.rowWidth() != rowWidth()) {
        appendAll(src);
        return;
    }
    // The casts limit the move to the array of values, so both tables keep their own flags and set
    // count.
    static_cast<DoubleArray&>(*this) = std::move(static_cast<DoubleArray&>(src));
}

} // namespace qwk
