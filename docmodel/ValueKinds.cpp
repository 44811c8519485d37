/*
 * Keeps a compile-time table with one row per field type code and answers lookups from it. A code
 * serves directly as the row's index, so two static assertions tie the table's length and the
 * order of its rows to the codes. A code outside the table lands on the null row, so a caller gets
 * a usable row for any int. The two helpers take a row the caller already has and decide from its
 * shape or its scalar alone.
 */
#include "docmodel/ValueKinds.h"

namespace qwk {

namespace {

using enum ItemShape;
// None, Bool and Int32 are names in ItemShape as well, and the using enum above brings those in
// bare; the k names keep the scalars apart from the shapes in the rows.
constexpr ScalarKind kNoScalar = ScalarKind::None;
constexpr ScalarKind kBool = ScalarKind::Bool;
constexpr ScalarKind kInt = ScalarKind::Int32;
constexpr ScalarKind kFloat = ScalarKind::Float;
constexpr ScalarKind kDouble = ScalarKind::Double;
constexpr RealDigits kSix = RealDigits::Six;
constexpr RealDigits kExact = RealDigits::Exact;

// Indexed by code; the double-precision types (SFDouble, SFTime, the "d"
// vectors and matrices) keep every digit so that times and geospatial
// coordinates survive a save.
// clang-format off
constexpr ValueKind kKinds[] = {
    {0,  L"NULL",        None,     0,  kNoScalar, kSix,   false, 0},
    {1,  L"SFBool",      Bool,     1,  kBool,     kSix,   false, 2},
    {2,  L"MFBool",      Bool,     1,  kBool,     kSix,   true,  2},
    {3,  L"SFColor",     Color3,   3,  kFloat,    kSix,   false, 4},
    {4,  L"MFColor",     Color3,   3,  kFloat,    kSix,   true,  4},
    {5,  L"SFColorRGBA", Color4,   4,  kFloat,    kSix,   false, 6},
    {6,  L"MFColorRGBA", Color4,   4,  kFloat,    kSix,   true,  6},
    {7,  L"SFDouble",    Real,     1,  kDouble,   kExact, false, 8},
    {8,  L"MFDouble",    Real,     1,  kDouble,   kExact, true,  8},
    {9,  L"SFFloat",     Real,     1,  kDouble,   kSix,   false, 10},
    {10, L"MFFloat",     Real,     1,  kDouble,   kSix,   true,  10},
    {11, L"SFImage",     Image,    0,  kNoScalar, kSix,   false, 12},
    {12, L"MFImage",     Image,    0,  kNoScalar, kSix,   true,  12},
    {13, L"SFInt32",     Int32,    1,  kInt,      kSix,   false, 14},
    {14, L"MFInt32",     Int32,    1,  kInt,      kSix,   true,  14},
    {15, L"SFNode",      Node,     0,  kNoScalar, kSix,   false, 16},
    {16, L"MFNode",      Node,     0,  kNoScalar, kSix,   true,  16},
    {17, L"SFRotation",  Rotation, 4,  kDouble,   kSix,   false, 18},
    {18, L"MFRotation",  Rotation, 4,  kDouble,   kSix,   true,  18},
    {19, L"SFString",    String,   0,  kNoScalar, kSix,   false, 20},
    {20, L"MFString",    String,   0,  kNoScalar, kSix,   true,  20},
    {21, L"SFTime",      Real,     1,  kDouble,   kExact, false, 22},
    {22, L"MFTime",      Real,     1,  kDouble,   kExact, true,  22},
    {23, L"SFUrl",       String,   0,  kNoScalar, kSix,   false, 24},
    {24, L"MFUrl",       String,   0,  kNoScalar, kSix,   true,  24},
    {25, L"SFVec2d",     Vec2,     2,  kDouble,   kExact, false, 26},
    {26, L"MFVec2d",     Vec2,     2,  kDouble,   kExact, true,  26},
    {27, L"SFVec2f",     Vec2,     2,  kDouble,   kSix,   false, 28},
    {28, L"MFVec2f",     Vec2,     2,  kDouble,   kSix,   true,  28},
    {29, L"SFVec3d",     Vec3,     3,  kDouble,   kExact, false, 30},
    {30, L"MFVec3d",     Vec3,     3,  kDouble,   kExact, true,  30},
    {31, L"SFVec3f",     Vec3,     3,  kDouble,   kSix,   false, 32},
    {32, L"MFVec3f",     Vec3,     3,  kDouble,   kSix,   true,  32},
    {33, L"SFVec4d",     Vec4,     4,  kDouble,   kExact, false, 34},
    {34, L"MFVec4d",     Vec4,     4,  kDouble,   kExact, true,  34},
    {35, L"SFVec4f",     Vec4,     4,  kDouble,   kSix,   false, 36},
    {36, L"MFVec4f",     Vec4,     4,  kDouble,   kSix,   true,  36},
    {37, L"SFMatrix3d",  Matrix3,  9,  kDouble,   kExact, false, 38},
    {38, L"MFMatrix3d",  Matrix3,  9,  kDouble,   kExact, true,  38},
    {39, L"SFMatrix3f",  Matrix3,  9,  kDouble,   kSix,   false, 40},
    {40, L"MFMatrix3f",  Matrix3,  9,  kDouble,   kSix,   true,  40},
    {41, L"SFMatrix4d",  Matrix4,  16, kDouble,   kExact, false, 42},
    {42, L"MFMatrix4d",  Matrix4,  16, kDouble,   kExact, true,  42},
    {43, L"SFMatrix4f",  Matrix4,  16, kDouble,   kSix,   false, 44},
    {44, L"MFMatrix4f",  Matrix4,  16, kDouble,   kSix,   true,  44},
};
// clang-format on

constexpr int kKindCount = static_cast<int>(sizeof kKinds / sizeof kKinds[0]);
// The header's count covers the null row and the codes 1 to 44, so a type added in only one of the
// two places stops the build.
static_assert(kKindCount == kFieldTypeCount);

// Compares each row's code with its index while compiling, because the lookup never reads the
// code. With two rows swapped the count would still match, but both codes would get the wrong row.
constexpr bool rowsStandAtTheirCodes()
{
    for (int i = 0; i < kKindCount; ++i)
        if (kKinds[i].code != i)
            return false;
    return true;
}
static_assert(rowsStandAtTheirCodes(), "a field type's row stands at its code");

} // namespace

const ValueKind& valueKind(int code)
{
    // Codes such as -1 or 45 fall back to row 0, so the index stays inside the table. The row is
    // static, so the reference holds for the whole run.
    return kKinds[code >= 0 && code < kKindCount ? code : 0];
}

bool hasRealItems(const ValueKind& kind)
{
    // Relies on the declaration order of ItemShape: the real-number shapes stand together, with
    // None, Bool and Int32 before them and String, Image and Node after. A new shape of real
    // numbers must be declared between Real and Matrix4 to count here.
    return kind.shape >= ItemShape::Real && kind.shape <= ItemShape::Matrix4;
}

RealDigits savedDigits(const ValueKind& kind)
{
    // A colour's 0.1 is kept as a float; written as a double it would come out as
    // 0.10000000149011612, so float kinds get the float's own shortest text. SFVec3f is kept as
    // doubles and gets the double's, although its row shows six digits.
    return kind.scalar == ScalarKind::Float ? RealDigits::ExactFloat : RealDigits::Exact;
}

} // namespace qwk
