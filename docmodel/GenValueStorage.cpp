/*
 * Maps each value code to the way its value is stored and produces the default it starts with. A
 * constant table gives a code its storage kind and either a function that writes one default item
 * into given bytes or one that builds a default container. An index filled at the first lookup
 * turns a code into its row, and a null row means the code has no storage. Callers look up the row
 * first and then pass it on to learn its form or get a default buffer. The item layouts also tell
 * zeroGaps which bytes of raw items carry no data.
 */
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

// Plain scalars have no gaps; a gapCount of 0 makes zeroGaps return before it looks at the gap
// array.
constexpr ItemLayout kBool = {1, {}, 0};
constexpr ItemLayout kInt32 = {4, {}, 0};
constexpr ItemLayout kDouble = {8, {}, 0};
// The one gap covers all four bytes, so zeroGaps wipes the whole slot.
constexpr ItemLayout kNodeSlot = {4, {{0, 4}}, 1}; // never holds anything
constexpr ItemLayout kColor3F = {sizeof(Color3F), {{0, 4}}, 1};
constexpr ItemLayout kColor4F = {sizeof(Color4F), {{0, 4}}, 1};
constexpr ItemLayout kPoint2D = {sizeof(Point2D), {{0, 8}}, 1};
constexpr ItemLayout kPoint3D = {sizeof(Point3D), {{0, 8}}, 1};
constexpr ItemLayout kPoint4D = {sizeof(Point4D), {{0, 8}}, 1};
// Two adjoining runs of eight bytes: together they clear bytes 0 to 15 of each item.
constexpr ItemLayout kRotation = {sizeof(Rotation3D), {{0, 8}, {8, 8}}, 2};
constexpr ItemLayout kMatrix3D = {sizeof(Matrix3D), {{0, 8}}, 1};
constexpr ItemLayout kMatrix4D = {sizeof(Matrix4D), {{0, 8}}, 1};
constexpr ItemLayout kRect2D = {sizeof(Rect2D), {{0, 8}}, 1};
constexpr ItemLayout kRect2I = {sizeof(Rect2I), {{0, 4}}, 1};
// Besides the first eight bytes, the four at offset 20 carry no data.
constexpr ItemLayout kLength = {sizeof(Length), {{0, 8}, {20, 4}}, 2};
// The data bytes 4, 5 and 6 lie between the word at the start and the single gap byte at 7.
constexpr ItemLayout kColor3I = {sizeof(Color3I), {{0, 4}, {7, 1}}, 2};
// Data lies at bytes 4 to 7 and 12 to 14; the gaps at 0, 8 and 15 enclose it. Changing the
// record's fields means changing these offsets too.
constexpr ItemLayout kNColor3I = {sizeof(NColor3I), {{0, 4}, {8, 4}, {15, 1}}, 3};

// The item is the pointer itself, so its size follows the platform's pointer size.
constexpr ItemLayout kImageRef = {sizeof(ImageHandle*), {}, 0};

// Copies the bytes of the value to out, which must have room for sizeof(T) of them; for a table
// row that size has to equal the layout's size.
template <class T> void put(unsigned char* out, const T& value)
{
    // A byte copy works at whatever alignment the buffer has, where a store through a cast pointer
    // would need T's alignment.
    std::memcpy(out, &value, sizeof(T));
}

// Gives the different container types one function signature, so that their addresses fit the
// makeDefault column. The caller owns the new object.
template <class L> std::unique_ptr<CharArray> make()
{
    return std::make_unique<L>();
}

// clang-format off
const CodeRow kCodeRows[] = {
    {1, Store::Item, &kBool, [](unsigned char* out) { put(out, false); }, nullptr},
    {2, Store::List, &kBool, nullptr, make<BoolList>},
    {3, Store::Item, &kColor3F, [](unsigned char* out) { put(out, Color3F()); }, nullptr},
    {4, Store::List, &kColor3F, nullptr, make<Color3FList>},
    {5, Store::Item, &kColor4F, [](unsigned char* out) { put(out, Color4F(0, 0, 0, 1)); }, nullptr},
    {6, Store::List, &kColor4F, nullptr, make<Color4FList>},
    {7, Store::Item, &kDouble, [](unsigned char* out) { put(out, 0.0); }, nullptr},
    {8, Store::List, &kDouble, nullptr, make<DoubleList>},
    {9, Store::Item, &kDouble, [](unsigned char* out) { put(out, 0.0); }, nullptr},
    {10, Store::List, &kDouble, nullptr, make<DoubleList>},
    {11, Store::Image, &kImageRef, [](unsigned char* out) { put(out, static_cast<ImageHandle*>(nullptr)); }, nullptr},
    {12, Store::ImageList, nullptr, nullptr, make<ImageRefList>},
    {13, Store::Item, &kInt32, [](unsigned char* out) { put(out, int32_t{0}); }, nullptr},
    {14, Store::List, &kInt32, nullptr, make<LongList>},
    {15, Store::Item, &kNodeSlot, [](unsigned char* out) { put(out, int32_t{0}); }, nullptr},
    {16, Store::Item, &kNodeSlot, [](unsigned char* out) { put(out, int32_t{0}); }, nullptr},
    {17, Store::Item, &kRotation, [](unsigned char* out) { put(out, Rotation3D()); }, nullptr},
    {18, Store::List, &kRotation, nullptr, make<Rotation3DList>},
    {19, Store::String, nullptr, nullptr, make<GString>},
    {20, Store::StringList, nullptr, nullptr, make<GStringList>},
    {21, Store::Item, &kDouble, [](unsigned char* out) { put(out, 0.0); }, nullptr},
    {22, Store::List, &kDouble, nullptr, make<DoubleList>},
    {23, Store::String, nullptr, nullptr, make<GString>},
    {24, Store::StringList, nullptr, nullptr, make<GStringList>},
    {25, Store::Item, &kPoint2D, [](unsigned char* out) { put(out, Point2D()); }, nullptr},
    {26, Store::List, &kPoint2D, nullptr, make<Point2DList>},
    {27, Store::Item, &kPoint2D, [](unsigned char* out) { put(out, Point2D()); }, nullptr},
    {28, Store::List, &kPoint2D, nullptr, make<Point2DList>},
    {29, Store::Item, &kPoint3D, [](unsigned char* out) { put(out, Point3D()); }, nullptr},
    {30, Store::List, &kPoint3D, nullptr, make<Point3DList>},
    {31, Store::Item, &kPoint3D, [](unsigned char* out) { put(out, Point3D()); }, nullptr},
    {32, Store::List, &kPoint3D, nullptr, make<Point3DList>},
    {33, Store::Item, &kPoint4D, [](unsigned char* out) { put(out, Point4D()); }, nullptr},
    {34, Store::List, &kPoint4D, nullptr, make<Point4DList>},
    {35, Store::Item, &kPoint4D, [](unsigned char* out) { put(out, Point4D()); }, nullptr},
    {36, Store::List, &kPoint4D, nullptr, make<Point4DList>},
    {37, Store::Item, &kMatrix3D, [](unsigned char* out) { put(out, Matrix3D()); }, nullptr},
    {38, Store::List, &kMatrix3D, nullptr, make<Matrix3DList>},
    {39, Store::Item, &kMatrix3D, [](unsigned char* out) { put(out, Matrix3D()); }, nullptr},
    {40, Store::List, &kMatrix3D, nullptr, make<Matrix3DList>},
    {41, Store::Item, &kMatrix4D, [](unsigned char* out) { put(out, Matrix4D()); }, nullptr},
    {42, Store::List, &kMatrix4D, nullptr, make<Matrix4DList>},
    {43, Store::Item, &kMatrix4D, [](unsigned char* out) { put(out, Matrix4D()); }, nullptr},
    {44, Store::List, &kMatrix4D, nullptr, make<Matrix4DList>},
    {90, Store::Item, &kInt32, [](unsigned char* out) { put(out, int32_t{0}); }, nullptr},
    {101, Store::Item, &kRect2D, [](unsigned char* out) { put(out, Rect2D()); }, nullptr},
    {102, Store::Item, &kRect2I, [](unsigned char* out) { put(out, Rect2I()); }, nullptr},
    {107, Store::Item, &kLength, [](unsigned char* out) { put(out, Length()); }, nullptr},
    {108, Store::List, &kLength, nullptr, make<LengthList>},
    {109, Store::Item, &kColor3I, [](unsigned char* out) { put(out, Color3I()); }, nullptr},
    {110, Store::List, &kColor3I, nullptr, make<Color3IList>},
    {111, Store::Item, &kNColor3I, [](unsigned char* out) { put(out, NColor3I()); }, nullptr},
    {112, Store::List, &kNColor3I, nullptr, make<NColor3IList>},
    {113, Store::Matrix, nullptr, nullptr, make<GDMatrix>},
    {114, Store::String, nullptr, nullptr, make<GString>},
};
// clang-format on

// The rows by code, so that every value construction finds its row at once.
struct RowIndex {
    // One slot more than kMaxCode, so that code 114 is itself a valid index. Slots without a row,
    // such as 0 and 45 to 89, stay null.
    const CodeRow* rows[kMaxCode + 1] = {};
    RowIndex()
    {
        // The row's code is used as an index unchecked: a new row with a code above kMaxCode needs
        // that constant raised first, and a repeated code would replace the earlier row.
        for (const CodeRow& row : kCodeRows)
            rows[row.code] = &row;
    }
};

} // namespace

// Returns a pointer into the constant table; the caller must not free it.
const CodeRow* codeRow(int code)
{
    // Built once, on the first call; the language makes this initialization thread-safe, and later
    // calls only read it.
    static const RowIndex index;
    // Both bounds are tested before indexing, so a negative code or 115 gives null just as an
    // unused code like 45 does.
    return code >= 0 && code <= kMaxCode ? index.rows[code] : nullptr;
}

// Also tells which default function a row has: writeDefault when this is true, makeDefault
// otherwise. The other pointer is null in the table.
bool isSingleItem(const CodeRow& row)
{
    return row.store == Store::Item || row.store == Store::Image;
}

std::unique_ptr<CharArray> makeDefaultStorage(const CodeRow& row)
{
    // Must come first: container rows have no writeDefault, and some, such as code 12, have no
    // layout either.
    if (!isSingleItem(row))
        return row.makeDefault();
    // The buffer gets exactly one item's size; for code 13 that is four bytes, which writeDefault
    // fills with the integer 0.
    auto storage = std::make_unique<CharArray>(row.layout->size);
    row.writeDefault(storage->data());
    return storage;
}

Store storeOf(int code)
{
    // No row of the table uses Store::None, so that result means just that the code has no row.
    const CodeRow* row = codeRow(code);
    return row ? row->store : Store::None;
}

namespace {

// The gaps of the layouts are one, four or eight bytes long: those are zeroed by a
// store of their width instead of a call.
void zeroRun(unsigned char* p, int length)
{
    switch (length) {
    case 1:
        *p = 0;
        break;
    case 4:
        std::memset(p, 0, 4);
        break;
    case 8:
        std::memset(p, 0, 8);
        break;
    // The gaps in this file's layouts are all 1, 4 or 8 long; a layout with another length still
    // works through here.
    default:
        std::memset(p, 0, static_cast<size_t>(length));
        break;
    }
}

} // namespace

// Clears in place and leaves the data bytes as they are. The bytes must start at an item boundary,
// since gap offsets count from the start of each item.
void zeroGaps(unsigned char* bytes, int byteCount, const ItemLayout& item)
{
    if (item.gapCount == 0)
        return;
    // Stops before an incomplete last item. With items of 4 bytes and byteCount 10, those at 0 and
    // 4 are handled, and bytes 8 and 9 stay untouched because 8 + 4 exceeds 10.
    for (int at = 0; at + item.size <= byteCount; at += item.size)
        for (int g = 0; g < item.gapCount; ++g)
            zeroRun(bytes + at + item.gaps[g].offset, item.gaps[g].length);
}

} // namespace qwk::valuestore
