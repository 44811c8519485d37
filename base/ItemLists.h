// The typed lists of numbers, points, colours, rotations and matrices: the
// storage of every list field value and of the geometry builder's tables.
#pragma once

#include "base/Colors.h"
#include "base/FixedItemArray.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"

#include <cstdint>
#include <memory>

namespace qwk {

// What a record list reads and writes of each record type: its data members,
// never its reserved word or padding.
inline Point2D itemFromStored(const Point2D& p)
{
    // Built from the coordinates alone, so the other bytes of the new point come from its
    // constructor and not from the stored record.
    return Point2D(p.x, p.y);
}
inline Point3D itemFromStored(const Point3D& p)
{
    return Point3D(p.x, p.y, p.z);
}
inline Point4D itemFromStored(const Point4D& p)
{
    return Point4D(p.x, p.y, p.z, p.w);
}
inline Point2F itemFromStored(const Point2F& p)
{
    return Point2F(p.x, p.y);
}
inline Point3F itemFromStored(const Point3F& p)
{
    return Point3F(p.x, p.y, p.z);
}
inline Color3F itemFromStored(const Color3F& c)
{
    return Color3F(c.r, c.g, c.b);
}
inline Color4F itemFromStored(const Color4F& c)
{
    return Color4F(c.r, c.g, c.b, c.a);
}
inline Color3I itemFromStored(const Color3I& c)
{
    return Color3I(c.r, c.g, c.b);
}
// The axis goes through its own overload, so its spare bytes are left behind as well.
inline Rotation3D itemFromStored(const Rotation3D& r)
{
    return Rotation3D(itemFromStored(r.axis), r.angle);
}
// The matrix overloads are defined in the source file. Every record type that has a list below has
// both an itemFromStored and a setItemMembers.
Matrix3D itemFromStored(const Matrix3D& m);
Matrix4D itemFromStored(const Matrix4D& m);

// The writing half: s is the record in the list, v the new value. Members are assigned one by one,
// because s = v could also overwrite the bytes of s that are not data.
inline void setItemMembers(Point2D& s, const Point2D& v)
{
    s.x = v.x;
    s.y = v.y;
}
inline void setItemMembers(Point3D& s, const Point3D& v)
{
    s.x = v.x;
    s.y = v.y;
    s.z = v.z;
}
inline void setItemMembers(Point4D& s, const Point4D& v)
{
    s.x = v.x;
    s.y = v.y;
    s.z = v.z;
    s.w = v.w;
}
inline void setItemMembers(Point2F& s, const Point2F& v)
{
    s.x = v.x;
    s.y = v.y;
}
inline void setItemMembers(Point3F& s, const Point3F& v)
{
    s.x = v.x;
    s.y = v.y;
    s.z = v.z;
}
inline void setItemMembers(Color3F& s, const Color3F& v)
{
    s.r = v.r;
    s.g = v.g;
    s.b = v.b;
}
inline void setItemMembers(Color4F& s, const Color4F& v)
{
    s.r = v.r;
    s.g = v.g;
    s.b = v.b;
    s.a = v.a;
}
inline void setItemMembers(Color3I& s, const Color3I& v)
{
    s.r = v.r;
    s.g = v.g;
    s.b = v.b;
}
// Calls the overload for the axis instead of assigning it whole, which keeps the rest of the
// stored axis as it was.
inline void setItemMembers(Rotation3D& s, const Rotation3D& v)
{
    setItemMembers(s.axis, v.axis);
    s.angle = v.angle;
}
void setItemMembers(Matrix3D& s, const Matrix3D& v);
void setItemMembers(Matrix4D& s, const Matrix4D& v);

// A "long" of the stored formats is 32 bits.
class LongList : public TFixedItemArrayBI<int32_t> {
  public:
    using TFixedItemArrayBI::TFixedItemArrayBI;
    // The caller owns the list and must test the pointer before using it.
    static std::unique_ptr<LongList> create();

    // Allocates exactly the room needed (no doubling), then appends.
    void addValues(int count, const int32_t* values);
    bool hasDuplicates() const;
};

// Where int32_t is int, this class and LongList share one base class but remain distinct types, so
// overloads and casts can tell them apart.
class IntegerList : public TFixedItemArrayBI<int> {
  public:
    using TFixedItemArrayBI::TFixedItemArrayBI;
};

class FloatList : public TFixedItemArrayBI<float> {
  public:
    using TFixedItemArrayBI::TFixedItemArrayBI;
    static std::unique_ptr<FloatList> create();
};

// Adds arithmetic on all items in place; an empty list is left as it is. It has no static create,
// and newDoubleList takes that role.
class DoubleList : public TFixedItemArrayBI<double> {
  public:
    using TFixedItemArrayBI::TFixedItemArrayBI;

    void addToAll(double d);
    // Multiplying by 0 does not clear every list: an infinite or NaN item becomes or stays NaN.
    void multiplyAll(double d);
};
std::unique_ptr<DoubleList> newDoubleList();

// Each item takes a whole byte, unlike the packed bits of std::vector<bool>.
class BoolList : public TFixedItemArrayBI<bool> {
  public:
    using TFixedItemArrayBI::TFixedItemArrayBI;
    static std::unique_ptr<BoolList> create();
};

// Records such as points, colours and matrices build on TFixedItemArrayCA, plain numbers and bools
// on TFixedItemArrayBI.
class Point2DList : public TFixedItemArrayCA<Point2D> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
    static std::unique_ptr<Point2DList> create();
};

class Point3DList : public TFixedItemArrayCA<Point3D> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
    static std::unique_ptr<Point3DList> create();

    // Scales about the coordinate origin, each axis by its own factor: (1, 2, 3) with factors (2,
    // 1, 0.5) becomes (2, 2, 1.5).
    void scaleComponents(const Point3D& factors);
    void scaleAll(double s);
    // The extreme of start and every point's coordinate; start for an empty list.
    double minY(double start) const;
    // The result can be the start for the next list, which gives the extreme over several lists:
    // from 5, a list with 7 gives 7, and a following one with 6 leaves it at 7.
    double maxY(double start) const;
    double minZ(double start) const;
    double maxZ(double start) const;
};

class Point4DList : public TFixedItemArrayCA<Point4D> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
};
std::unique_ptr<Point4DList> newPoint4DList();

class Point2FList : public TFixedItemArrayCA<Point2F> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
    static std::unique_ptr<Point2FList> create();
};

class Point3FList : public TFixedItemArrayCA<Point3F> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
    static std::unique_ptr<Point3FList> create();
};

class Color3FList : public TFixedItemArrayCA<Color3F> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
    static std::unique_ptr<Color3FList> create();
};

class Color4FList : public TFixedItemArrayCA<Color4F> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
};
std::unique_ptr<Color4FList> newColor4FList();

class Color3IList : public TFixedItemArrayCA<Color3I> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
};

class Rotation3DList : public TFixedItemArrayCA<Rotation3D> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
    static std::unique_ptr<Rotation3DList> create();
};

class Matrix3DList : public TFixedItemArrayCA<Matrix3D> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
};

class Matrix4DList : public TFixedItemArrayCA<Matrix4D> {
  public:
    using TFixedItemArrayCA::TFixedItemArrayCA;
};

// Item sizes are part of the binary value records.
static_assert(LongList::kItemSize == 4 && IntegerList::kItemSize == 4 && FloatList::kItemSize == 4);
// The language leaves the size of bool to the compiler, so this check is what holds a stored bool
// to one byte.
static_assert(DoubleList::kItemSize == 8 && BoolList::kItemSize == 1);
// Each further coordinate adds 8 bytes. Two take 16, so every one of these records has 8 bytes
// beyond its coordinates, and a block of bare doubles does not match the layout.
static_assert(Point2DList::kItemSize == 24 && Point3DList::kItemSize == 32 && Point4DList::kItemSize == 40);
// The same pattern with 4-byte coordinates: 8 + 4 and 12 + 4.
static_assert(Point2FList::kItemSize == 12 && Point3FList::kItemSize == 16);
static_assert(Color3FList::kItemSize == 16 && Color4FList::kItemSize == 20 && Color3IList::kItemSize == 8);
// Nine matrix elements of 8 bytes make 72 and sixteen make 128; both records are 8 bytes longer.
static_assert(Rotation3DList::kItemSize == 48 && Matrix3DList::kItemSize == 80 &&
              Matrix4DList::kItemSize == 136);

} // namespace qwk
