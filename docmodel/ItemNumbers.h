// The one place where the numbers of a value become its items and its items
// become numbers again: a trait per item shape (its item and list types, its
// arity, how numbers make an item and how an item gives them back), and the
// visitors that pick the trait of a value kind once, outside any item loop.
// For the value readers and writers; not a public interface of the model.
#pragma once

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "docmodel/GenValue.h"
#include "docmodel/ValueKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace qwk::items {

// A number beyond the range of the type that keeps it is held as that type's
// largest finite value: an infinite one has no text form a file could keep.
inline double finite(double x)
{
    return std::isfinite(x) ? x : std::copysign(std::numeric_limits<double>::max(), x);
}

inline float toFloat(double x)
{
    const double most = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(x, -most, most));
}

struct RealItem {
    using Item = double;
    using List = DoubleList;
    static constexpr int kArity = 1;
    static Item make(const double* v) { return v[0]; }
    static void numbers(const Item& x, double* out) { out[0] = x; }
    static Item get(const GenValue& value) { return value.getDouble(); }
    static bool set(GenValue& value, const Item& x) { return value.setDouble(x); }
    static List* list(GenValue& value) { return value.getDoubleList(); }
    static const List* list(const GenValue& value) { return value.getDoubleList(); }
};

struct Color3Item {
    using Item = Color3F;
    using List = Color3FList;
    static constexpr int kArity = 3;
    static Item make(const double* v) { return Color3F(toFloat(v[0]), toFloat(v[1]), toFloat(v[2])); }
    static void numbers(const Item& c, double* out)
    {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
    }
    static Item get(const GenValue& value) { return value.getColor(); }
    static bool set(GenValue& value, const Item& c) { return value.setColor(c); }
    static List* list(GenValue& value) { return value.getColor3FList(); }
    static const List* list(const GenValue& value) { return value.getColor3FList(); }
};

struct Color4Item {
    using Item = Color4F;
    using List = Color4FList;
    static constexpr int kArity = 4;
    static Item make(const double* v)
    {
        return Color4F(toFloat(v[0]), toFloat(v[1]), toFloat(v[2]), toFloat(v[3]));
    }
    static void numbers(const Item& c, double* out)
    {
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    }
    static Item get(const GenValue& value) { return value.getColorRGBA(); }
    static bool set(GenValue& value, const Item& c) { return value.setColorRGBA(c); }
    static List* list(GenValue& value) { return value.getColor4FList(); }
    static const List* list(const GenValue& value) { return value.getColor4FList(); }
};

struct RotationItem {
    using Item = Rotation3D;
    using List = Rotation3DList;
    static constexpr int kArity = 4;
    static Item make(const double* v) { return Rotation3D(Point3D(v[0], v[1], v[2]), v[3]); }
    static void numbers(const Item& r, double* out)
    {
        out[0] = r.axis.x;
        out[1] = r.axis.y;
        out[2] = r.axis.z;
        out[3] = r.angle;
    }
    static Item get(const GenValue& value) { return value.getRotation(); }
    static bool set(GenValue& value, const Item& r) { return value.setRotation(r); }
    static List* list(GenValue& value) { return value.getRotation3DList(); }
    static const List* list(const GenValue& value) { return value.getRotation3DList(); }
};

struct Vec2Item {
    using Item = Point2D;
    using List = Point2DList;
    static constexpr int kArity = 2;
    static Item make(const double* v) { return Point2D(v[0], v[1]); }
    static void numbers(const Item& p, double* out)
    {
        out[0] = p.x;
        out[1] = p.y;
    }
    static Item get(const GenValue& value) { return value.getPoint2D(); }
    static bool set(GenValue& value, const Item& p) { return value.setPoint2D(p); }
    static List* list(GenValue& value) { return value.getPoint2DList(); }
    static const List* list(const GenValue& value) { return value.getPoint2DList(); }
};

struct Vec3Item {
    using Item = Point3D;
    using List = Point3DList;
    static constexpr int kArity = 3;
    static Item make(const double* v) { return Point3D(v[0], v[1], v[2]); }
    static void numbers(const Item& p, double* out)
    {
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
    }
    static Item get(const GenValue& value) { return value.getPoint3D(); }
    static bool set(GenValue& value, const Item& p) { return value.setPoint3D(p); }
    static List* list(GenValue& value) { return value.getPoint3DList(); }
    static const List* list(const GenValue& value) { return value.getPoint3DList(); }
};

struct Vec4Item {
    using Item = Point4D;
    using List = Point4DList;
    static constexpr int kArity = 4;
    static Item make(const double* v) { return Point4D(v[0], v[1], v[2], v[3]); }
    static void numbers(const Item& p, double* out)
    {
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        out[3] = p.w;
    }
    static Item get(const GenValue& value) { return value.getPoint4D(); }
    static bool set(GenValue& value, const Item& p) { return value.setPoint4D(p); }
    static List* list(GenValue& value) { return value.getPoint4DList(); }
    static const List* list(const GenValue& value) { return value.getPoint4DList(); }
};

struct Matrix3Item {
    using Item = Matrix3D;
    using List = Matrix3DList;
    static constexpr int kArity = 9;
    static Item make(const double* v)
    {
        Matrix3D m;
        std::copy(v, v + kArity, m.m);
        return m;
    }
    static void numbers(const Item& m, double* out) { std::copy(m.m, m.m + kArity, out); }
    static Item get(const GenValue& value) { return value.getMatrix3D(); }
    static bool set(GenValue& value, const Item& m) { return value.setMatrix3D(m); }
    static List* list(GenValue& value) { return value.getMatrix3DList(); }
    static const List* list(const GenValue& value) { return value.getMatrix3DList(); }
};

struct Matrix4Item {
    using Item = Matrix4D;
    using List = Matrix4DList;
    static constexpr int kArity = 16;
    static Item make(const double* v)
    {
        Matrix4D m;
        std::copy(v, v + kArity, m.m);
        return m;
    }
    static void numbers(const Item& m, double* out) { std::copy(m.m, m.m + kArity, out); }
    static Item get(const GenValue& value) { return value.getMatrix4D(); }
    static bool set(GenValue& value, const Item& m) { return value.setMatrix4D(m); }
    static List* list(GenValue& value) { return value.getMatrix4DList(); }
    static const List* list(const GenValue& value) { return value.getMatrix4DList(); }
};

// Calls f with the trait of the shape's items (a value of one of the types
// above); false, without a call, for a shape whose items are not real numbers.
template <class F> bool withRealItem(ItemShape shape, F&& f)
{
    switch (shape) {
    case ItemShape::Real:
        f(RealItem{});
        return true;
    case ItemShape::Color3:
        f(Color3Item{});
        return true;
    case ItemShape::Color4:
        f(Color4Item{});
        return true;
    case ItemShape::Rotation:
        f(RotationItem{});
        return true;
    case ItemShape::Vec2:
        f(Vec2Item{});
        return true;
    case ItemShape::Vec3:
        f(Vec3Item{});
        return true;
    case ItemShape::Vec4:
        f(Vec4Item{});
        return true;
    case ItemShape::Matrix3:
        f(Matrix3Item{});
        return true;
    case ItemShape::Matrix4:
        f(Matrix4Item{});
        return true;
    default:
        return false;
    }
}

// Calls f (index, count, numbers) for every item of a value with real items,
// in order: once for an item value, once per item for a list value. The
// numbers are the kind's arity of them. False for any other value.
template <class F> bool forEachItem(const GenValue& value, F&& f)
{
    const ValueKind& kind = valueKind(value.type());
    return withRealItem(kind.shape, [&](auto trait) {
        using T = decltype(trait);
        double numbers[T::kArity];
        if (!kind.isList) {
            T::numbers(T::get(value), numbers);
            f(0, 1, static_cast<const double*>(numbers));
            return;
        }
        const typename T::List* list = T::list(value);
        const int n = list ? list->count() : 0;
        for (int i = 0; i < n; ++i) {
            T::numbers(list->get(i), numbers);
            f(i, n, static_cast<const double*>(numbers));
        }
    });
}

// A list of the trait's items, one per arity numbers from the start of the
// numbers; a partial item at the end is dropped. Items are built whole and
// stored in place, so a long list is written once.
template <class T> void fillList(typename T::List& list, const double* v, size_t count)
{
    using Item = typename T::Item;
    static_assert(sizeof(Item) == T::List::kItemSize, "items are stored whole");
    const size_t items = count / T::kArity;
    list.setSize(static_cast<int>(items * sizeof(Item)));
    unsigned char* out = list.data();
    for (size_t i = 0; i < items; ++i) {
        const Item item = T::make(v + i * T::kArity);
        std::memcpy(out + i * sizeof(Item), &item, sizeof(Item));
    }
}

// Makes room in the list for items more items, exactly the room needed (for
// items counted ahead) or, when growing, at least twice its room, so that a
// list that keeps growing is copied only a few times.
enum class Room { Exact, Growing };
template <class List> void roomForMore(List& list, size_t items, Room room = Room::Growing)
{
    const int64_t needed = int64_t(list.size()) + int64_t(items) * List::kItemSize;
    if (needed <= list.capacity())
        return;
    if (needed > std::numeric_limits<int>::max())
        throw std::length_error("item list larger than 2 GB");
    const int64_t grown =
        room == Room::Exact ? needed : std::max<int64_t>(needed, 2 * int64_t(list.capacity()));
    list.setCapacity(static_cast<int>(grown), true);
}

// Appends one item of the trait per arity numbers from the start of the
// numbers (count a whole number of items), built as fillList builds them.
template <class T> void appendItems(typename T::List& list, const double* v, size_t count)
{
    using Item = typename T::Item;
    const size_t items = count / T::kArity;
    if (items == 0)
        return;
    roomForMore(list, items);
    const int old = list.size();
    list.setSize(old + static_cast<int>(items * sizeof(Item)));
    unsigned char* out = list.data() + old;
    for (size_t i = 0; i < items; ++i) {
        const Item item = T::make(v + i * T::kArity);
        std::memcpy(out + i * sizeof(Item), &item, sizeof(Item));
    }
}

// Sets a value with real items from count numbers: an item value from the
// first arity of them (its kind's default with fewer), a list value with
// fillList. False, the value unchanged, for a value of any other kind.
bool setFromNumbers(GenValue& value, const double* numbers, size_t count);

} // namespace qwk::items
