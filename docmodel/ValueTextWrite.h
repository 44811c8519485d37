// The writers of the typed values' text form, one per item kind and per list
// kind; GenValue::toString and toWrappedString pick them by type code.
#pragma once

#include "base/NumberText.h"

#include <string>

namespace qwk {

class BoolList;
class Color3FList;
class Color3IList;
class Color4FList;
class DoubleList;
class GenValue;
class LengthList;
class LongList;
class Matrix3DList;
class Matrix4DList;
class NColor3IList;
class Point2DList;
class Point3DList;
class Point4DList;
class Rotation3DList;
struct Color3F;
struct Color4F;
struct Matrix3D;
struct Matrix4D;
struct Point2D;
struct Point3D;
struct Point4D;
struct Rect2D;
struct Rect2I;
struct Rotation3D;

// Reals are written with RealDigits (base/NumberText.h): the display keeps
// six significant digits for the single-precision kinds, the files every
// digit (ValueKinds.h tells which per kind).

// The wrapped form of a list: after an item (with its separator) that leaves
// more than maxLineLength characters on the line, a line feed and the indent
// follow, unless it was the last item. Writers given no wrap write one line.
struct LineWrap {
    std::wstring indent;
    int maxLineLength = 0;
};

// A value with real items (ValueKinds.h) in its kind's layout: each item's
// numbers joined by single blanks, items of several numbers parted by ", "
// and single numbers by " ". "" for any other value. The reals keep the
// kind's display digits, or with saved the digits a file keeps.
std::wstring formatItems(const GenValue& value, const LineWrap* wrap, bool saved = false);

// Items: numbers joined by single blanks.
std::wstring formatColor3F(const Color3F& c);
std::wstring formatColor4F(const Color4F& c);
std::wstring formatRotation(const Rotation3D& r);
std::wstring formatPoint2D(const Point2D& p, RealDigits digits);
std::wstring formatPoint3D(const Point3D& p, RealDigits digits);
std::wstring formatPoint4D(const Point4D& p, RealDigits digits);
std::wstring formatMatrix3D(const Matrix3D& m, RealDigits digits);
std::wstring formatMatrix4D(const Matrix4D& m, RealDigits digits);
std::wstring formatRect2D(const Rect2D& r);
std::wstring formatRect2I(const Rect2I& r);

// Lists: scalars joined by " ", tuples by ", ". Matrices are written as
// their elements row by row in both forms, so that the wrapped form (the XML
// attribute text) reads back and stays a valid X3D number list.
std::wstring formatBoolList(const BoolList& list, const LineWrap* wrap);
std::wstring formatDoubleList(const DoubleList& list, RealDigits digits, const LineWrap* wrap);
std::wstring formatLongList(const LongList& list, const LineWrap* wrap);
std::wstring formatColor3FList(const Color3FList& list, const LineWrap* wrap);
std::wstring formatColor4FList(const Color4FList& list, const LineWrap* wrap);
std::wstring formatRotationList(const Rotation3DList& list, const LineWrap* wrap);
std::wstring formatPoint2DList(const Point2DList& list, RealDigits digits, const LineWrap* wrap);
std::wstring formatPoint3DList(const Point3DList& list, RealDigits digits, const LineWrap* wrap);
std::wstring formatPoint4DList(const Point4DList& list, RealDigits digits, const LineWrap* wrap);
std::wstring formatMatrix3DList(const Matrix3DList& list, RealDigits digits, const LineWrap* wrap);
std::wstring formatMatrix4DList(const Matrix4DList& list, RealDigits digits, const LineWrap* wrap);
std::wstring formatLengthList(const LengthList& list, const LineWrap* wrap);
std::wstring formatColor3IList(const Color3IList& list, const LineWrap* wrap);
std::wstring formatNColor3IList(const NColor3IList& list, const LineWrap* wrap);

} // namespace qwk
