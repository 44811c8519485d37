// One row per field type: the numbers that make one item, the scalar they are
// kept as, the digits the display keeps and the list type. The text form, the XML
// attribute bytes and the classic reader and writer decide per type from it.
#pragma once

#include "docmodel/ValueTextWrite.h"

#include <cstdint>

namespace qwk {

// What one item of the type is made of.
enum class ItemShape : uint8_t {
    None, // no numbers: nodes, strings, images
    Bool,
    Int32,
    Real,
    Color3,
    Color4,
    Rotation,
    Vec2,
    Vec3,
    Vec4,
    Matrix3,
    Matrix4,
    String,
    Image,
    Node,
};

// The scalar the numbers of an item are kept as.
enum class ScalarKind : uint8_t {
    None,
    Bool,
    Int32,
    Float,  // narrowed to single precision (the colours)
    Double, // kept as read; a single-precision type shows six digits
};

struct ValueKind {
    int32_t code;
    const wchar_t* name; // "SFVec3f"
    ItemShape shape;
    int arity; // numbers per item, 0 for a shape without numbers
    ScalarKind scalar;
    RealDigits digits; // the display's digits: six, or the shortest exact text
    bool isList;       // an MF type
    int32_t listType;  // the MF type of the pair (its own code for an MF type)
};

// The field types are the codes 1 to 44; 0 is the null type.
inline constexpr int kFieldTypeCount = 45;

// The row of a field type (codes 1 to 44); for any other code a row of shape
// None named "NULL".
const ValueKind& valueKind(int code);

// True for the shapes whose items are real numbers (Real to Matrix4).
bool hasRealItems(const ValueKind& kind);

// The digits a saved file keeps: every real as the shortest text that reads
// back to the number as it is kept (a double, or a float for the colours),
// so an unchanged save gives back the digits it read.
RealDigits savedDigits(const ValueKind& kind);

} // namespace qwk
