/*
 * Copies matrix elements for the matrix lists, creates lists on the heap with null for a failed
 * allocation, appends runs of integers, and searches or rescales stored items. The number lists
 * work through get and set, while the point list loads a record into a local, changes it and
 * stores it back. Count and capacity are kept by the base array class; addValues is the one method
 * here that lengthens a list.
 */
#include "base/ItemLists.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace qwk {

Matrix3D itemFromStored(const Matrix3D& m)
{
    Matrix3D r;
    // The bounds come from the array's type, so all of m is copied; whatever else r holds stays as
    // its constructor left it.
    std::copy(std::begin(m.m), std::end(m.m), r.m);
    return r;
}

Matrix4D itemFromStored(const Matrix4D& m)
{
    Matrix4D r;
    std::copy(std::begin(m.m), std::end(m.m), r.m);
    return r;
}

void setItemMembers(Matrix3D& s, const Matrix3D& v)
{
    std::copy(std::begin(v.m), std::end(v.m), s.m);
}
void setItemMembers(Matrix4D& s, const Matrix4D& v)
{
    std::copy(std::begin(v.m), std::end(v.m), s.m);
}

// The creators report a failed allocation as null; their callers test for it.
std::unique_ptr<LongList> LongList::create()
{
    // std::nothrow covers only the memory of the object itself; an exception from the constructor
    // would still reach the caller.
    return std::unique_ptr<LongList>(new (std::nothrow) LongList);
}
std::unique_ptr<FloatList> FloatList::create()
{
    return std::unique_ptr<FloatList>(new (std::nothrow) FloatList);
}
std::unique_ptr<DoubleList> newDoubleList()
{
    return std::unique_ptr<DoubleList>(new (std::nothrow) DoubleList);
}
std::unique_ptr<BoolList> BoolList::create()
{
    return std::unique_ptr<BoolList>(new (std::nothrow) BoolList);
}
std::unique_ptr<Point2DList> Point2DList::create()
{
    return std::unique_ptr<Point2DList>(new (std::nothrow) Point2DList);
}
std::unique_ptr<Point3DList> Point3DList::create()
{
    return std::unique_ptr<Point3DList>(new (std::nothrow) Point3DList);
}
std::unique_ptr<Point4DList> newPoint4DList()
{
    return std::unique_ptr<Point4DList>(new (std::nothrow) Point4DList);
}
std::unique_ptr<Point2FList> Point2FList::create()
{
    return std::unique_ptr<Point2FList>(new (std::nothrow) Point2FList);
}
std::unique_ptr<Point3FList> Point3FList::create()
{
    return std::unique_ptr<Point3FList>(new (std::nothrow) Point3FList);
}
std::unique_ptr<Color3FList> Color3FList::create()
{
    return std::unique_ptr<Color3FList>(new (std::nothrow) Color3FList);
}
std::unique_ptr<Color4FList> newColor4FList()
{
    return std::unique_ptr<Color4FList>(new (std::nothrow) Color4FList);
}
std::unique_ptr<Rotation3DList> Rotation3DList::create()
{
    return std::unique_ptr<Rotation3DList>(new (std::nothrow) Rotation3DList);
}

void LongList::addValues(int n, const int32_t* values)
{
    // Leaves before values is read, so a zero count may come with a null pointer.
    if (n <= 0)
        return;
    // Bytes, counted in 64 bits so that the sum cannot wrap: 536,870,911 items still fit, one more
    // makes 2,147,483,648 and throws.
    int64_t needed = (int64_t(count()) + n) * kItemSize;
    if (needed > INT_MAX)
        throw std::length_error("item list larger than 2 GB");
    if (needed > capacity())
        setCapacity(static_cast<int>(needed), true);
    // The length is in bytes and cannot overflow, being no larger than the total checked above.
    append(values, n * kItemSize);
}

bool LongList::hasDuplicates() const
{
    int n = count();
    for (int i = 0; i < n; ++i) {
        int32_t v = get(i);
        // Starting after i keeps an item from matching itself and tests each pair once: 1,000
        // different values take 499,500 comparisons.
        for (int j = i + 1; j < n; ++j)
            if (get(j) == v)
                return true;
    }
    return false;
}

void DoubleList::addToAll(double d)
{
    for (int i = 0, n = count(); i < n; ++i)
        set(i, get(i) + d);
}

void DoubleList::multiplyAll(double d)
{
    for (int i = 0, n = count(); i < n; ++i)
        set(i, get(i) * d);
}

void Point3DList::scaleComponents(const Point3D& factors)
{
    for (int i = 0, n = count(); i < n; ++i) {
        // p is a local copy, so the scaled values reach the list only through store.
        Point3D p = load(i);
        p.x *= factors.x;
        p.y *= factors.y;
        p.z *= factors.z;
        store(i, p);
    }
}

void Point3DList::scaleAll(double s)
{
    scaleComponents(Point3D(s, s, s));
}

double Point3DList::minY(double start) const
{
    // The comparison fails for a NaN coordinate, which is therefore passed over; a NaN start stays
    // NaN.
    for (int i = 0, n = count(); i < n; ++i)
        start = std::min(start, load(i).y);
    return start;
}

double Point3DList::maxY(double start) const
{
    for (int i = 0, n = count(); i < n; ++i)
        start = std::max(start, load(i).y);
    return start;
}

double Point3DList::minZ(double start) const
{
    for (int i = 0, n = count(); i < n; ++i)
        start = std::min(start, load(i).z);
    return start;
}

double Point3DList::maxZ(double start) const
{
    for (int i = 0, n = count(); i < n; ++i)
        start = std::max(start, load(i).z);
    return start;
}

} // namespace qwk
