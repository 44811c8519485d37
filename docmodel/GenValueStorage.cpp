#include "docmodel/GenValueStorage.h"

#include "base/CharArray.h"
#include "base/Colors.h"
#include "base/DMatrix.h"
#include "base/GStringList.h"
#include "base/ImageHandle.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/ValueRecordLists.h"
#include "base/ValueRecords.h"
#include "docmodel/GDMatrix.h"
#include "docmodel/GString.h"

#include <cstdint>
#include <cstring>

namespace qwk::valuestore {

namespace {

constexpr ItemLayout kBool = {1, {}, 0};
constexpr ItemLayout kInt32 = {4, {}, 0};
constexpr ItemLayout kDouble = {8, {}, 0};
constexpr ItemLayout kNodeSlot = {4, {{0, 4}}, 1}; // never holds anything
constexpr ItemLayout kColor3F = {sizeof(Color3F), {{0, 4}}, 1};
constexpr ItemLayout kColor4F = {sizeof(Color4F), {{0, 4}}, 1};
constexpr ItemLayout kPoint2D = {sizeof(Point2D), {{0, 8}}, 1};
constexpr ItemLayout kPoint3D = {sizeof(Point3D), {{0, 8}}, 1};
constexpr ItemLayout kPoint4D = {sizeof(Point4D), {{0, 8}}, 1};
constexpr ItemLayout kRotation = {sizeof(Rotation3D), {{0, 8}, {8, 8}}, 2};
constexpr ItemLayout kMatrix3D = {sizeof(Matrix3D), {{0, 8}}, 1};
constexpr ItemLayout kMatrix4D = {sizeof(Matrix4D), {{0, 8}}, 1};
constexpr ItemLayout kRect2D = {sizeof(Rect2D), {{0, 8}}, 1};
constexpr ItemLayout kRect2I = {sizeof(Rect2I), {{0, 4}}, 1};
constexpr ItemLayout kLength = {sizeof(Length), {{0, 8}, {20, 4}}, 2};
constexpr ItemLayout kColor3I = {sizeof(Color3I), {{0, 4}, {7, 1}}, 2};
constexpr ItemLayout kNColor3I = {sizeof(NColor3I), {{0, 4}, {8, 4}, {15, 1}}, 3};

template <class T> std::unique_ptr<CharArray> single(const T& value)
{
    auto storage = std::make_unique<CharArray>(static_cast<int>(sizeof(T)));
    std::memcpy(storage->data(), &value, sizeof(T));
    return storage;
}

template <class L> std::unique_ptr<CharArray> make()
{
    return std::make_unique<L>();
}

// clang-format off
const CodeRow kCodeRows[] = {
    {1, Store::Item, &kBool, [] { return single(false); }},
    {2, Store::List, &kBool, make<BoolList>},
    {3, Store::Item, &kColor3F, [] { return single(Color3F()); }},
    {4, Store::List, &kColor3F, make<Color3FList>},
    {5, Store::Item, &kColor4F, [] { return single(Color4F(0, 0, 0, 1)); }},
    {6, Store::List, &kColor4F, make<Color4FList>},
    {7, Store::Item, &kDouble, [] { return single(0.0); }},
    {8, Store::List, &kDouble, make<DoubleList>},
    {9, Store::Item, &kDouble, [] { return single(0.0); }},
    {10, Store::List, &kDouble, make<DoubleList>},
    {11, Store::Image, nullptr, [] { return single(static_cast<ImageHandle*>(nullptr)); }},
    {12, Store::ImageList, nullptr, make<ImageRefList>},
    {13, Store::Item, &kInt32, [] { return single(int32_t{0}); }},
    {14, Store::List, &kInt32, make<LongList>},
    {15, Store::Item, &kNodeSlot, [] { return single(int32_t{0}); }},
    {16, Store::Item, &kNodeSlot, [] { return single(int32_t{0}); }},
    {17, Store::Item, &kRotation, [] { return single(Rotation3D()); }},
    {18, Store::List, &kRotation, make<Rotation3DList>},
    {19, Store::String, nullptr, make<GString>},
    {20, Store::StringList, nullptr, make<GStringList>},
    {21, Store::Item, &kDouble, [] { return single(0.0); }},
    {22, Store::List, &kDouble, make<DoubleList>},
    {23, Store::String, nullptr, make<GString>},
    {24, Store::StringList, nullptr, make<GStringList>},
    {25, Store::Item, &kPoint2D, [] { return single(Point2D()); }},
    {26, Store::List, &kPoint2D, make<Point2DList>},
    {27, Store::Item, &kPoint2D, [] { return single(Point2D()); }},
    {28, Store::List, &kPoint2D, make<Point2DList>},
    {29, Store::Item, &kPoint3D, [] { return single(Point3D()); }},
    {30, Store::List, &kPoint3D, make<Point3DList>},
    {31, Store::Item, &kPoint3D, [] { return single(Point3D()); }},
    {32, Store::List, &kPoint3D, make<Point3DList>},
    {33, Store::Item, &kPoint4D, [] { return single(Point4D()); }},
    {34, Store::List, &kPoint4D, make<Point4DList>},
    {35, Store::Item, &kPoint4D, [] { return single(Point4D()); }},
    {36, Store::List, &kPoint4D, make<Point4DList>},
    {37, Store::Item, &kMatrix3D, [] { return single(Matrix3D()); }},
    {38, Store::List, &kMatrix3D, make<Matrix3DList>},
    {39, Store::Item, &kMatrix3D, [] { return single(Matrix3D()); }},
    {40, Store::List, &kMatrix3D, make<Matrix3DList>},
    {41, Store::Item, &kMatrix4D, [] { return single(Matrix4D()); }},
    {42, Store::List, &kMatrix4D, make<Matrix4DList>},
    {43, Store::Item, &kMatrix4D, [] { return single(Matrix4D()); }},
    {44, Store::List, &kMatrix4D, make<Matrix4DList>},
    {90, Store::Item, &kInt32, [] { return single(int32_t{0}); }},
    {101, Store::Item, &kRect2D, [] { return single(Rect2D()); }},
    {102, Store::Item, &kRect2I, [] { return single(Rect2I()); }},
    {107, Store::Item, &kLength, [] { return single(Length()); }},
    {108, Store::List, &kLength, make<LengthList>},
    {109, Store::Item, &kColor3I, [] { return single(Color3I()); }},
    {110, Store::List, &kColor3I, make<Color3IList>},
    {111, Store::Item, &kNColor3I, [] { return single(NColor3I()); }},
    {112, Store::List, &kNColor3I, make<NColor3IList>},
    {113, Store::Matrix, nullptr, make<GDMatrix>},
    {114, Store::String, nullptr, make<GString>},
};
// clang-format on

} // namespace

const CodeRow* codeRow(int code)
{
    for (const CodeRow& row : kCodeRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

Store storeOf(int code)
{
    const CodeRow* row = codeRow(code);
    return row ? row->store : Store::None;
}

void zeroGaps(unsigned char* bytes, int byteCount, const ItemLayout& item)
{
    for (int at = 0; at + item.size <= byteCount; at += item.size)
        for (int g = 0; g < item.gapCount; ++g)
            std::memset(bytes + at + item.gaps[g].offset, 0, item.gaps[g].length);
}

} // namespace qwk::valuestore
