// The readers of the typed values' text form: one per item kind and per list
// kind. GenValue::fromString picks them by type code; the classic writer and
// the 3D view's settings use single readers directly. No reader ever fails:
// what cannot be read gives the kind's default, an empty or a shorter list.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qwk {

class BoolList;
class Color3FList;
class Color3IList;
class Color4FList;
class DMatrix;
class DoubleList;
class FloatList;
class ImageHandle;
class LengthList;
class LongList;
class Matrix3DList;
class Matrix4DList;
class NColor3IList;
class Point2DList;
class Point2FList;
class Point3DList;
class Point3FList;
class Point4DList;
class Rotation3DList;
struct Color3F;
struct Color3I;
struct Color4F;
struct Length;
struct Matrix3D;
struct Matrix4D;
struct NColor3I;
struct Point2D;
struct Point2F;
struct Point3D;
struct Point3F;
struct Point4D;
struct Rect2D;
struct Rect2I;
struct Rotation3D;

// The separators of every value text: comma, blank, carriage return and line
// feed. A tab is no separator ("1\t2" is one word).
inline constexpr const wchar_t* kValueSeparators = L", \r\n";

// Every number of the text, parted by the separators; a word that is no
// number reads as 0, and a number beyond the range of a double as the largest
// finite one of its sign.
std::vector<double> parseNumbers(const std::wstring& text);

// True only for exactly "true" (case-sensitive, untrimmed).
bool parseBool(const std::wstring& text);
// Single numbers: carriage returns dropped, line feeds read as blanks, the text
// trimmed, then the first number read (0 without one). parseHexInt reads
// base 16 with an optional "0x".
double parseDouble(const std::wstring& text);
// parseDouble of the text whose characters are these bytes.
double parseDouble(const char* text, size_t length);
float parseFloat(const std::wstring& text);
int parseInt(const std::wstring& text);
int parseHexInt(const std::wstring& text);
// Matrices of any size have no text form: always a new empty matrix.
std::unique_ptr<DMatrix> parseMatrixData(const std::wstring& text);
// The text as it stands.
std::wstring parseTextValue(const std::wstring& text);

// Tuples: the first N numbers of the text in order; the kind's default when
// there are fewer. Nothing is clamped or normalised.
Color3F parseColor3F(const std::wstring& text);
Color4F parseColor4F(const std::wstring& text);
Rotation3D parseRotation(const std::wstring& text);
Point2D parsePoint2D(const std::wstring& text);
Point2F parsePoint2F(const std::wstring& text);
Point3D parsePoint3D(const std::wstring& text);
Point3F parsePoint3F(const std::wstring& text);
Point4D parsePoint4D(const std::wstring& text);
Matrix3D parseMatrix3D(const std::wstring& text);
Matrix4D parseMatrix4D(const std::wstring& text);
Rect2D parseRect2D(const std::wstring& text);
// Its four words read as decimal integers.
Rect2I parseRect2I(const std::wstring& text);

// Lists: one item per N numbers from the start; a partial item at the end is
// dropped. parseBoolList gives one item per word (true for "true").
std::unique_ptr<BoolList> parseBoolList(const std::wstring& text);
std::unique_ptr<DoubleList> parseDoubleList(const std::wstring& text);
std::unique_ptr<FloatList> parseFloatList(const std::wstring& text);
std::unique_ptr<LongList> parseLongList(const std::wstring& text);
std::unique_ptr<Color3FList> parseColor3FList(const std::wstring& text);
std::unique_ptr<Color4FList> parseColor4FList(const std::wstring& text);
std::unique_ptr<Rotation3DList> parseRotationList(const std::wstring& text);
std::unique_ptr<Point2DList> parsePoint2DList(const std::wstring& text);
std::unique_ptr<Point2FList> parsePoint2FList(const std::wstring& text);
std::unique_ptr<Point3DList> parsePoint3DList(const std::wstring& text);
std::unique_ptr<Point3FList> parsePoint3FList(const std::wstring& text);
std::unique_ptr<Point4DList> parsePoint4DList(const std::wstring& text);
std::unique_ptr<Matrix3DList> parseMatrix3DList(const std::wstring& text);
std::unique_ptr<Matrix4DList> parseMatrix4DList(const std::wstring& text);

// Lengths: a number directly followed by a unit suffix ("12px", "50%", "3").
// The number part is the leading run of "-+.0123456789EFf", a lower-case e
// taken only together with a following sign; the unit part is the rest.
void splitNumberAndUnit(const std::wstring& text, std::wstring& number, std::wstring& unit);
// Line feeds read as blanks and carriage returns dropped, untrimmed.
Length parseLength(const std::wstring& text);
// Byte colours and named colours (ColorNames.h) after the same line-break rule.
Color3I parseColor3I(const std::wstring& text);
NColor3I parseNColor3I(const std::wstring& text);
// Item lists: pieces between commas outside parentheses, trimmed, empty
// pieces skipped, each read as one item.
std::unique_ptr<LengthList> parseLengthList(const std::wstring& text);
std::unique_ptr<Color3IList> parseColor3IList(const std::wstring& text);
std::unique_ptr<NColor3IList> parseNColor3IList(const std::wstring& text);

} // namespace qwk
