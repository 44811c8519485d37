// The interleaved vertex table: one row of doubles per vertex (or per index),
// its columns chosen by format flags. Every geometry builder writes into it and the renderer walks it by
// stride.
#pragma once

#include "base/DoubleArray.h"
#include "base/Points.h"

#include <cstdint>

namespace qwk {

class Point2DList;
class Point3DList;
class Color3FList;
class Color4FList;
struct Point2D;
struct Color3F;
struct Color4F;
struct Matrix4D;

// Columns stand in flag order: position, normal, RGB, RGBA, texture sets.
// Reads outside the table or of an absent column give fixed defaults; writes
// there change nothing. Rows the table creates are zero-filled.
class AgTable : public DoubleTable {
  public:
    enum Format {
        XYZ = 0x01,
        XYZW = 0x02,
        NORMAL = 0x04,
        RGB = 0x08,
        RGBA = 0x10,
        TEXCOORD = 0x20,
        // A request, taking no columns: the first texture set is the default
        // box mapping, which the vertex list derives from the positions.
        DERIVED_TEXCOORD = 0x40,
    };

    AgTable();

    int flags() const { return m_flags; }
    int setCount() const { return m_setCount; }
    bool has(int flag) const { return (m_flags & flag) != 0; }
    bool hasPositions() const { return (m_flags & (XYZ | XYZW)) != 0; }

    // Empties the table (the buffer stays) and sets flags, set count and row
    // width. XYZ wins over XYZW when both are given.
    void setFormat(int flags, int setCount);
    int normalOffset() const;
    int rgbOffset() const;
    int rgbaOffset() const;
    int texCoordOffset() const;
    int rowCount() const { return DoubleTable::rowCount(); }

    // Sizes the table to exactly rows rows; new rows are zero. A size beyond
    // the array's limit leaves the table empty and returns false.
    bool setRowCount(int64_t rows);
    // Copies values, format and row width of another table.
    void copyFrom(const AgTable& src);
    // The same, reading src's values until one of the two tables changes its own.
    void shareFrom(const AgTable& src);
    // Whether the table still reads src's very buffer in src's format, as
    // shareFrom left it.
    bool readsSameAs(const AgTable& src) const
    {
        return data() == src.data() && count() == src.count() && rowWidth() == src.rowWidth() &&
               m_flags == src.m_flags && m_setCount == src.m_setCount;
    }

    // Whole-column reads: the output is emptied, then gets one entry per row
    // (texture coordinates: every set of row 0, then of row 1, ...); it stays
    // empty without the column or when the column would not fit in a list.
    void getCoords(Point3DList& out) const;
    void getNormals(Point3DList& out) const;
    void getColors(Color3FList& out) const;
    void getColorsRgba(Color4FList& out) const;
    void getTexCoords(Point2DList& out) const;

    // setCoords sizes the table to the list; the column writes cover the
    // shorter of the list and the rows.
    void setCoords(const Point3DList& points);
    void setCoords2D(const Point2DList& points);
    void setNormals(const Point3DList& normals);
    void setColors(const Color3FList& colors);
    void setColorsRgba(const Color4FList& colors);
    void setTexCoords(int set, const Point2DList& coords);

    // Inline: picking and the polygon setters read positions one by one.
    Point3D coordAt(int i) const
    {
        if (!inRange(i) || !hasPositions())
            return Point3D();
        const double* r = rowData(i);
        if (has(XYZW) && r[3] != 0.0)
            return Point3D(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
        return Point3D(r[0], r[1], r[2]);
    }
    Point3D normalAt(int i) const;
    Color3F colorAt(int i) const;
    Color4F colorRgbaAt(int i) const;
    Point2D texCoordAt(int i, int set) const;
    void setNormalAt(int i, const Point3D& n);
    void setColorAt(int i, const Color3F& c);
    void setColorRgbaAt(int i, const Color4F& c);
    void setTexCoordAt(int i, int set, const Point2D& t);

    void addNormals();
    void removeNormals();
    void fillNormals(const Point3D& n);
    void negateNormals();
    void addTexCoordSets(int n);
    void removeTexCoordSets(int n);
    void setTexCoordSetCount(int n);
    void addColorAlpha(double alpha);
    void dropColorAlpha();

    void transform(const Matrix4D& m);
    void translate(const Point3D& d);
    // Normals are left alone: only uniform scaling is used.
    void scale(const Point3D& s);

    void appendRow(const AgTable& src, int row);
    // Appends every value of src; nothing when the row widths differ or the
    // result would pass the array's limit.
    void appendAll(const AgTable& src);
    // The same for a table that holds no values yet, by taking src's buffer
    // instead of copying it: src is left empty.
    void appendAllTaking(AgTable& src);

    const double* rowData(int i) const { return data() + int64_t(i) * rowWidth(); }
    double* rowData(int i) { return data() + int64_t(i) * rowWidth(); }

  private:
    bool inRange(int i) const { return i >= 0 && i < rowCount(); }
    void insertFlagColumns(int column, int n, int flag);
    void removeFlagColumns(int column, int n, int flag);

    int m_flags = 0;
    int m_setCount = 0;
};

// Whether a table of that many doubles stays within the array's limit.
bool fitsDoubleArray(int64_t doubles);

} // namespace qwk
