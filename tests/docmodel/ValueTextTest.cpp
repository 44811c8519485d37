/*
 * Checks the conversion between a GenValue and its text in both directions: fromString for
 * reading, and toString, toWrappedString and toSavedString for writing. Small helpers return Fill
 * functions that set a value through its typed setters, so a table row is little more than a type
 * code, a text and a Fill. The parsing and formatting tables run twice, once plainly and once
 * under a locale with decimal commas, and must give the same results. Other tests follow image
 * handles through their reference counts and the image cache, read written text back, and cover
 * the single-precision readers and the saved form.
 */
#include "base/Colors.h"
#include "base/GStringList.h"
#include "base/Image.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "base/ValueRecordLists.h"
#include "base/ValueRecords.h"
#include "docmodel/GenValue.h"
#include "docmodel/ValueTextRead.h"

#include <climits>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <locale>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace qwk;

namespace {

using Fill = std::function<void(GenValue&)>;

// The setup runs on a value just made with the type code, so whatever it leaves alone keeps that
// type's default.
std::unique_ptr<GenValue> valueOf(int type, const Fill& setup)
{
    auto v = std::make_unique<GenValue>(type);
    setup(*v);
    return v;
}

template <class List, class Item> List listOf(std::initializer_list<Item> items)
{
    List list;
    for (const Item& item : items)
        list.add(item);
    return list;
}

// Fills the value with the list of the items through the list's setter.
template <class List, class Item>
Fill listFill(std::initializer_list<Item> items, bool (GenValue::*set)(const List&))
{
    // The list is built now and captured by value because the Fill runs much later, often from a
    // static table. An initializer_list does not own its items; capturing it instead would leave
    // the Fill reading an array that is gone.
    const List list = listOf<List>(items);
    return [list, set](GenValue& v) { (v.*set)(list); };
}

StringList strings(std::initializer_list<std::wstring> items)
{
    StringList list;
    for (const std::wstring& s : items)
        list.add(s);
    return list;
}

// Leaves the value as constructed, for rows about a type's default or about types that have no
// setter here.
Fill keep()
{
    return [](GenValue&) {};
}
Fill boolean(bool b)
{
    return [b](GenValue& v) { v.setBool(b); };
}
Fill bools(std::initializer_list<bool> items)
{
    return listFill(items, &GenValue::setBoolList);
}
Fill real(double d)
{
    return [d](GenValue& v) { v.setDouble(d); };
}
Fill reals(std::initializer_list<double> items)
{
    return listFill(items, &GenValue::setDoubleList);
}
Fill integer(int32_t i)
{
    return [i](GenValue& v) { v.setInt(i); };
}
Fill integers(std::initializer_list<int32_t> items)
{
    return listFill(items, &GenValue::setLongList);
}
Fill color(float r, float g, float b)
{
    return [=](GenValue& v) { v.setColor(Color3F(r, g, b)); };
}
Fill colors(std::initializer_list<Color3F> items)
{
    return listFill(items, &GenValue::setColor3FList);
}
Fill rgba(float r, float g, float b, float a)
{
    return [=](GenValue& v) { v.setColorRGBA(Color4F(r, g, b, a)); };
}
Fill rgbas(std::initializer_list<Color4F> items)
{
    return listFill(items, &GenValue::setColor4FList);
}
Fill rotation(double x, double y, double z, double a)
{
    return [=](GenValue& v) { v.setRotation(Rotation3D(Point3D(x, y, z), a)); };
}
Fill rotations(std::initializer_list<Rotation3D> items)
{
    return listFill(items, &GenValue::setRotation3DList);
}
Fill text(const std::wstring& s)
{
    // setString reports whether the value took the string. When it refuses, setText is tried, so
    // one helper serves both the string types and kTypeText.
    return [s](GenValue& v) {
        if (!v.setString(s))
            v.setText(s);
    };
}
Fill stringList(std::initializer_list<std::wstring> items)
{
    const StringList list = strings(items);
    return [list](GenValue& v) { v.setStringList(list); };
}
Fill point2(double x, double y)
{
    return [=](GenValue& v) { v.setPoint2D(Point2D(x, y)); };
}
Fill points2(std::initializer_list<Point2D> items)
{
    return listFill(items, &GenValue::setPoint2DList);
}
Fill point3(double x, double y, double z)
{
    return [=](GenValue& v) { v.setPoint3D(Point3D(x, y, z)); };
}
Fill points3(std::initializer_list<Point3D> items)
{
    return listFill(items, &GenValue::setPoint3DList);
}
Fill point4(double x, double y, double z, double w)
{
    return [=](GenValue& v) { v.setPoint4D(Point4D(x, y, z, w)); };
}
Fill points4(std::initializer_list<Point4D> items)
{
    return listFill(items, &GenValue::setPoint4DList);
}
// Element i is first + step * i, so matrix3(0, 0.5) runs 0, 0.5, 1 up to 4, and a step of 0 makes
// all nine equal. Distinct elements reveal a swapped or skipped one.
Matrix3D matrix3(double first, double step)
{
    Matrix3D m;
    for (int i = 0; i < 9; ++i)
        m.m[i] = first + step * i;
    return m;
}
// The same scheme with sixteen elements: matrix4(0, 1) ends at 15 and matrix4(16, 1) goes on from
// there, which makes a two-matrix list easy to check by eye.
Matrix4D matrix4(double first, double step)
{
    Matrix4D m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = first + step * i;
    return m;
}
// Sets the diagonal alone and relies on a default Matrix3D holding zeros elsewhere.
Matrix3D identity3()
{
    Matrix3D m;
    m.m[0] = m.m[4] = m.m[8] = 1;
    return m;
}
Fill matrix3Value(const Matrix3D& m)
{
    return [m](GenValue& v) { v.setMatrix3D(m); };
}
Fill matrices3(std::initializer_list<Matrix3D> items)
{
    return listFill(items, &GenValue::setMatrix3DList);
}
Fill matrix4Value(const Matrix4D& m)
{
    return [m](GenValue& v) { v.setMatrix4D(m); };
}
Fill matrices4(std::initializer_list<Matrix4D> items)
{
    return listFill(items, &GenValue::setMatrix4DList);
}
Fill rect2D(double a, double b, double c, double d)
{
    return [=](GenValue& v) {
        Rect2D r;
        r.v[0] = a, r.v[1] = b, r.v[2] = c, r.v[3] = d;
        v.setRect2D(r);
    };
}
Fill rect2I(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return [=](GenValue& v) {
        Rect2I r;
        r.v[0] = a, r.v[1] = b, r.v[2] = c, r.v[3] = d;
        v.setRect2I(r);
    };
}
Fill length(double value, int32_t unit)
{
    return [=](GenValue& v) { v.setLength(Length(value, unit)); };
}
Fill lengths(std::initializer_list<Length> items)
{
    return listFill(items, &GenValue::setLengthList);
}
Fill byteColor(uint8_t r, uint8_t g, uint8_t b)
{
    return [=](GenValue& v) { v.setColor3I(Color3I(r, g, b)); };
}
Fill byteColors(std::initializer_list<Color3I> items)
{
    return listFill(items, &GenValue::setColor3IList);
}
Fill namedColor(int32_t index, uint8_t r, uint8_t g, uint8_t b)
{
    return [=](GenValue& v) { v.setNColor3I(NColor3I(index, Color3I(r, g, b))); };
}
Fill namedColors(std::initializer_list<NColor3I> items)
{
    return listFill(items, &GenValue::setNColor3IList);
}

// An SFImage value holding a new image with these bytes (the value keeps the
// only reference).
Fill image(int w, int h, int c, std::vector<uint8_t> bytes)
{
    return [=](GenValue& v) {
        ImageHandle* handle = ImageMan::instance()->createImage(w, h, c);
        handle->setPixels(w, h, c, bytes.data());
        v.setImage(handle);
        // createImage hands the caller one reference and setImage takes another. Without this
        // release the handle would outlive the value and stay in the image cache, which would
        // upset the cache counts checked further down.
        handle->release();
    };
}

struct ImageItem {
    int w, h, c;
    std::vector<uint8_t> bytes;
};

// An image list; an item with c == -1 stands for a null item, one with c == 0
// for an image without pixels.
Fill images(std::vector<ImageItem> items)
{
    return [=](GenValue& v) {
        ImageRefList list;
        for (const ImageItem& s : items) {
            if (s.c < 0) {
                // A null item and an image without pixels are different cases for the writer: the
                // first becomes "0 0 0", the second "0 0 4".
                list.add(nullptr);
                continue;
            }
            ImageHandle* handle = s.c == 0 ? ImageMan::instance()->createEmptyImage()
                                           : ImageMan::instance()->createImage(s.w, s.h, s.c);
            if (s.c > 0)
                handle->setPixels(s.w, s.h, s.c, s.bytes.data());
            list.add(handle);
            handle->release();
        }
        // The local list drops its references when the lambda ends, so the handles live on through
        // those the value takes here.
        v.setImageList(list);
    };
}

// Compares two image values by size and bytes, not by handle, since reading a text makes a new
// handle. The ASSERT checks come first because the byte comparison needs two images of equal size;
// when one fails it leaves this helper, not the calling test, so the caller's loop goes on.
void expectSameImage(const GenValue& a, const GenValue& b, const std::wstring& context)
{
    const Image* x = a.getImage() ? a.getImage()->image() : nullptr;
    const Image* y = b.getImage() ? b.getImage()->image() : nullptr;
    ASSERT_TRUE(x && y) << context;
    ASSERT_EQ(x->width(), y->width()) << context;
    ASSERT_EQ(x->height(), y->height()) << context;
    ASSERT_EQ(x->components(), y->components()) << context;
    // The cast comes first so that the whole product is computed as size_t and not as int.
    const size_t n = size_t(x->width()) * x->height() * x->components();
    EXPECT_EQ(std::vector<uint8_t>(x->pixels(), x->pixels() + n),
              std::vector<uint8_t>(y->pixels(), y->pixels() + n))
        << context;
}

// Makes line breaks and tabs visible in failure messages. The wrapped texts differ mainly in such
// characters, so comparisons pass both sides through it.
std::wstring show(const std::wstring& s)
{
    std::wstring out;
    for (wchar_t c : s) {
        if (c == L'\n')
            out += L"\\n";
        else if (c == L'\r')
            out += L"\\r";
        else if (c == L'\t')
            out += L"\\t";
        else
            out += c;
    }
    return out;
}

// The expected result is a Fill and not a text, so that a row tests reading alone: a fault in the
// writer cannot hide one in the reader.
struct ParseCase {
    int type;
    std::wstring text;
    Fill expected;
};

// Short, overlong and malformed texts are accepted, and these rows fix what they give. A single
// item with too few numbers takes its type's default, so "1 0 0" for kTypeSFColorRGBA gives 0 0 0
// 1 and not a partly read colour, while numbers beyond the needed ones are ignored. A list drops
// an incomplete last item: seven numbers for kTypeMFVec3d make two points. The table is a local
// static, built at the first call and shared by the tests that walk it.
const std::vector<ParseCase>& parseCases()
{
    // Blanks, commas and line breaks separate list numbers, but tabs do not: "1\t2 3" is two words
    // and reads as 1 and 3. A word is read as far as it makes a number, so as an integer "12.9" is
    // 12 and "0x10" is 0, while kTypeHexInt reads 16. Numbers too wide keep their low bits:
    // 4294967297 is 2^32 + 1 and gives 1, and a colour byte of 300 gives 300 - 256 = 44. In a
    // length, "1e5" is 1 with an unknown unit, whereas "1E5" is 100000.
    static const std::vector<ParseCase> cases = {
        {kTypeSFColor, L"", color(0, 0, 0)},
        {kTypeSFColor, L"1 0", color(0, 0, 0)},
        {kTypeSFColor, L"1 0.5 0 9", color(1, 0.5f, 0)},
        {kTypeSFColor, L"2 -1 0", color(2, -1, 0)},
        {kTypeSFColor, L"1\t0\t0", color(0, 0, 0)},
        {kTypeMFColor, L"1 0 0, 0 1 0, 0 0", colors({Color3F(1, 0, 0), Color3F(0, 1, 0)})},
        {kTypeSFColorRGBA, L"1 0 0", rgba(0, 0, 0, 1)},
        {kTypeSFColorRGBA, L"1 0 0 0.5", rgba(1, 0, 0, 0.5f)},
        {kTypeMFVec2f, L"1 2 3 4 5", points2({Point2D(1, 2), Point2D(3, 4)})},
        {kTypeMFVec2f, L"0.5,0.5 , 1,,2", points2({Point2D(0.5, 0.5), Point2D(1, 2)})},
        {kTypeMFVec2d, L"\r\n", points2({})},
        {kTypeSFRotation, L"0 1 0", rotation(1, 0, 0, 0)},
        {kTypeSFRotation, L"0 2 0 1.57", rotation(0, 2, 0, 1.57)},
        {kTypeSFMatrix3f, L"1 0 0 0 1 0 0 0", matrix3Value(Matrix3D())},
        {kTypeSFMatrix3f, L"1 0 0 0 1 0 0 0 1", matrix3Value(identity3())},
        {kTypeSFBool, L"true", boolean(true)},
        {kTypeSFBool, L"TRUE", boolean(false)},
        {kTypeSFBool, L"True", boolean(false)},
        {kTypeSFBool, L"true ", boolean(false)},
        {kTypeSFBool, L" true", boolean(false)},
        {kTypeSFBool, L"1", boolean(false)},
        {kTypeMFBool, L"true false", bools({true, false})},
        {kTypeMFBool, L"true, false", bools({true, false})},
        {kTypeMFBool, L"true ,\n false", bools({true, false})},
        {kTypeMFBool, L"yes TRUE\ttrue", bools({false, false})},
        {kTypeMFBool, L"", bools({})},
        {kTypeMFBool, L", ,", bools({})},
        {kTypeSFInt32, L" 42 \r\n", integer(42)},
        {kTypeSFInt32, L"0x10", integer(0)},
        {kTypeSFInt32, L"12.9", integer(12)},
        {kTypeSFInt32, L"1\n2", integer(1)},
        {kTypeSFInt32, L"-7", integer(-7)},
        {kTypeMFInt32, L"1 -2, 0x10\n4294967297", integers({1, -2, 0, 1})},
        {kTypeHexInt, L"0x10", integer(16)},
        {kTypeHexInt, L"10", integer(16)},
        {kTypeHexInt, L"ff", integer(255)},
        {kTypeHexInt, L"\r\nFFFFFFFF ", integer(-1)},
        {kTypeSFDouble, L"1,5", real(1)},
        {kTypeSFDouble, L"1e-3", real(0.001)},
        {kTypeSFDouble, L"", real(0)},
        {kTypeSFDouble, L" 2.5\r\n", real(2.5)},
        {kTypeSFTime, L"1234567.5", real(1234567.5)},
        {kTypeSFFloat, L"abc", real(0)},
        {kTypeMFFloat, L"0.1 2 x", reals({0.1, 2, 0})},
        {kTypeMFTime, L"1\t2 3", reals({1, 3})},
        {kTypeSFString, L"\"quoted\" text", text(L"\"quoted\" text")},
        {kTypeSFString, L"", text(L"")},
        {kTypeSFUrl, L"a &quot;b\\\"", text(L"a &quot;b\\\"")},
        {kTypeText, L" plain \"text\" ", text(L" plain \"text\" ")},
        {kTypeMFString, L"\"a\" \"b\"", stringList({L"a", L"b"})},
        {kTypeMFString, L"\"a\",\"b\"", stringList({L"a", L"b"})},
        {kTypeMFString, L"\"a\"\n\"b\"", stringList({L"a", L"b"})},
        {kTypeMFString, L"abc def", stringList({L"abc def"})},
        {kTypeMFString, L"", stringList({})},
        {kTypeMFString, L"\"\"", stringList({L""})},
        {kTypeMFString, L"\"a\" \"b", stringList({L"a"})},
        {kTypeMFString, L"x \"a\" y \"b\" z", stringList({L"a", L"b"})},
        {kTypeMFString, L"\"say &quot;hi&quot;\"", stringList({L"say \"hi\""})},
        {kTypeMFString, L"\"it&apos;s\"", stringList({L"it's"})},
        {kTypeMFString, L"\"say \\\"hi\\\"\" \"c:\\\\x\" \"c:\\y\"",
         stringList({L"say \"hi\"", L"c:\\x", L"c:\\y"})},
        {kTypeMFUrl, L"\"a.png\" \"http://h/b.png\"", stringList({L"a.png", L"http://h/b.png"})},
        {kTypeSFVec3f, L"1 2", point3(0, 0, 0)},
        {kTypeMFVec3d, L"1 2 3 4 5 6 7", points3({Point3D(1, 2, 3), Point3D(4, 5, 6)})},
        {kTypeSFVec4f, L"1 2 3 4 5", point4(1, 2, 3, 4)},
        {kTypeMFVec4d, L"1 2 3", points4({})},
        {kTypeMFMatrix4f, L"0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", matrices4({matrix4(0, 1)})},
        {kTypeRect2D, L"1 2.5 -3 4", rect2D(1, 2.5, -3, 4)},
        {kTypeRect2D, L"1 2 3", rect2D(0, 0, 0, 0)},
        {kTypeRect2I, L"1 -2 3 4.9", rect2I(1, -2, 3, 4)},
        {kTypeLength, L"12px", length(12, kUnitPx)},
        {kTypeLength, L"50%", length(50, kUnitPercent)},
        {kTypeLength, L"1.5em", length(1.5, kUnitEm)},
        {kTypeLength, L"3", length(3, kUnitNone)},
        {kTypeLength, L"", length(0, kUnitNone)},
        {kTypeLength, L"12PX", length(12, kUnitUnknown)},
        {kTypeLength, L"1e5", length(1, kUnitUnknown)},
        {kTypeLength, L"1E5", length(100000, kUnitNone)},
        {kTypeLength, L"1e+5px", length(100000, kUnitPx)},
        {kTypeLength, L" 12px", length(0, kUnitUnknown)},
        {kTypeLength, L"12\npx", length(12, kUnitUnknown)},
        {kTypeLengthList, L"12px, 50%,,3 ",
         lengths({Length(12, kUnitPx), Length(50, kUnitPercent), Length(3, kUnitNone)})},
        {kTypeColor3I, L"256 -1 300", byteColor(0, 255, 44)},
        {kTypeColor3I, L"1\n2\r\n3", byteColor(1, 2, 3)},
        {kTypeColor3I, L"1 2", byteColor(0, 0, 0)},
        {kTypeColor3IList, L"1 2 3, 4 5 6", byteColors({Color3I(1, 2, 3), Color3I(4, 5, 6)})},
        {kTypeNColor3I, L"aliceblue", namedColor(1, 240, 248, 255)},
        {kTypeNColor3I, L"mediumturquoise", namedColor(95, 72, 209, 204)},
        {kTypeNColor3I, L"Red", namedColor(0, 0, 0, 0)},
        {kTypeNColor3I, L"rgb(1,\n2,3)", namedColor(0, 1, 2, 3)},
        {kTypeNColor3IList, L"red, rgb(1, 2, 3),none",
         namedColors(
             {NColor3I(120, Color3I(255, 0, 0)), NColor3I(0, Color3I(1, 2, 3)), NColor3I(148, Color3I())})},
        {kTypeDMatrix, L"( 1, 2 : 3, 4 )", keep()},
    };
    return cases;
}

void checkParseTable()
{
    for (const ParseCase& c : parseCases()) {
        GenValue value(c.type);
        // True is expected even for rows whose text holds nothing usable: for these types bad text
        // leads to a default or an empty list, not to a refusal.
        EXPECT_TRUE(value.fromString(c.text)) << c.type << " " << show(c.text);
        const auto want = valueOf(c.type, c.expected);
        // equals decides the result; the two texts in the message are there for the reader, and
        // may look alike when values differ beyond the digits shown.
        EXPECT_TRUE(value.equals(*want))
            << "code " << c.type << " text \"" << show(c.text) << "\" gave \"" << show(value.toString())
            << "\", want \"" << show(want->toString()) << "\"";
    }
}

struct FormatCase {
    int type;
    Fill setup;
    std::wstring text;
};

// Exponents have at least three digits, as in 1e-005, where the C library commonly writes two. The
// single-precision codes round to six significant digits, so 1234567.5 turns into 1.23457e+006 for
// kTypeSFFloat but stays 1234567.5 for kTypeSFTime. A double code still switches to an exponent
// for 1000000, written 1e+006, while 100000 stays plain.
const std::vector<FormatCase>& formatCases()
{
    // Pixel words drop leading zeros: the bytes 255, 0, 0 give 0xFF0000 and three zero bytes give
    // 0x0. An image without pixels ends in a blank as a kTypeSFImage, "0 0 4 ", but not within a
    // kTypeMFImage text. A string list of one plain item is written bare; an empty item needs its
    // quotes, since empty text reads back as a list with no items. A length whose unit is unknown
    // is written as the number alone.
    static const std::vector<FormatCase> cases = {
        {kTypeSFBool, boolean(true), L"true"},
        {kTypeSFBool, keep(), L"false"},
        {kTypeMFBool, bools({true, false, true}), L"true false true"},
        {kTypeSFColor, color(1, 0, 0), L"1 0 0"},
        {kTypeMFColor, colors({Color3F(1, 0, 0), Color3F(0.25f, 0.5f, 1)}), L"1 0 0, 0.25 0.5 1"},
        {kTypeSFColorRGBA, keep(), L"0 0 0 1"},
        {kTypeMFColorRGBA, rgbas({Color4F(1, 0, 0, 0.5f)}), L"1 0 0 0.5"},
        {kTypeSFVec3f, point3(1, 0.5, -2), L"1 0.5 -2"},
        {kTypeMFVec3f, points3({Point3D(1, 2, 3), Point3D(4, 5, 6)}), L"1 2 3, 4 5 6"},
        {kTypeMFFloat, reals({0.1, 2}), L"0.1 2"},
        {kTypeSFFloat, real(3.14159265), L"3.14159"},
        {kTypeSFFloat, real(1234567.5), L"1.23457e+006"},
        {kTypeSFFloat, real(0.00001), L"1e-005"},
        // Double codes keep the digits that read back exactly.
        {kTypeSFTime, real(1234567.5), L"1234567.5"},
        {kTypeSFTime, real(1000000), L"1e+006"},
        {kTypeSFDouble, real(1.0 / 3.0), L"0.3333333333333333"},
        {kTypeSFDouble, real(0.5), L"0.5"},
        {kTypeMFDouble, reals({6378137.123456789, 1e-300, 3.14159265}),
         L"6378137.123456789 1e-300 3.14159265"},
        {kTypeMFTime, reals({0.1, 100000}), L"0.1 100000"},
        {kTypeSFVec3d, point3(6378137.123456789, -0.25, 1e-7), L"6378137.123456789 -0.25 1e-007"},
        {kTypeSFVec3f, point3(6378137.123456789, -0.25, 1e-7), L"6.37814e+006 -0.25 1e-007"},
        {kTypeSFVec2d, point2(1.0 / 3.0, 2), L"0.3333333333333333 2"},
        {kTypeSFVec4f, point4(1.0 / 3.0, 2, 3, 4), L"0.333333 2 3 4"},
        {kTypeSFRotation, rotation(0, 1, 0, 1.5708), L"0 1 0 1.5708"},
        {kTypeSFRotation, keep(), L"1 0 0 0"},
        {kTypeMFRotation, rotations({Rotation3D(Point3D(0, 0, 1), 3.14159265), Rotation3D()}),
         L"0 0 1 3.14159, 1 0 0 0"},
        {kTypeSFInt32, integer(-12), L"-12"},
        {kTypeMFInt32, integers({}), L""},
        {kTypeMFInt32, integers({-1, 2}), L"-1 2"},
        {kTypeHexInt, integer(255), L"FF"},
        {kTypeHexInt, integer(-1), L"FFFFFFFF"},
        {kTypeSFString, text(L"say \"hi\""), L"say \"hi\""},
        {kTypeText, text(L"a\\b"), L"a\\b"},
        {kTypeMFString, stringList({}), L""},
        {kTypeMFString, stringList({L"plain text"}), L"plain text"},
        {kTypeMFString, stringList({L"say \"hi\""}), L"\"say \\\"hi\\\"\""},
        {kTypeMFString, stringList({L""}), L"\"\""},
        {kTypeMFString, stringList({L"a", L"b"}), L"\"a\"\"b\""},
        {kTypeMFString, stringList({L"c:\\x", L"b\""}), L"\"c:\\\\x\"\"b\\\"\""},
        {kTypeMFUrl, stringList({L"twelve chars", L"thirteen char"}), L"\"twelve chars\"\n\"thirteen char\""},
        {kTypeMFUrl, stringList({L"eleven char", L"thirteen char"}), L"\"eleven char\"\"thirteen char\""},
        {kTypeSFVec2f, point2(-1, 1e20), L"-1 1e+020"},
        {kTypeSFMatrix3f, matrix3Value(matrix3(0, 0.5)), L"0 0.5 1 1.5 2 2.5 3 3.5 4"},
        {kTypeMFMatrix4f, matrices4({matrix4(0, 1), matrix4(16, 1)}),
         L"0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15, 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31"},
        {kTypeMFMatrix4d, matrices4({matrix4(0.1, 0)}),
         L"0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1"},
        {kTypeRect2D, rect2D(1, 2.5, -3, 1.0 / 3.0), L"1 2.5 -3 0.333333"},
        {kTypeRect2I, rect2I(1, -2, 3, INT_MIN), L"1 -2 3 -2147483648"},
        {kTypeLength, length(12, kUnitPx), L"12px"},
        {kTypeLength, length(3, kUnitNone), L"3"},
        {kTypeLength, length(2.5, kUnitUnknown), L"2.5"},
        {kTypeLength, length(1, 11), L"1"},
        {kTypeLengthList, lengths({Length(12, kUnitPx), Length(50, kUnitPercent), Length(1, kUnitPc)}),
         L"12px, 50%, 1pc"},
        {kTypeColor3I, byteColor(255, 128, 0), L"255 128 0"},
        {kTypeColor3IList, byteColors({Color3I(1, 2, 3), Color3I(4, 5, 6)}), L"1 2 3, 4 5 6"},
        {kTypeNColor3I, keep(), L"none"},
        {kTypeNColor3I, namedColor(120, 255, 0, 0), L"red"},
        {kTypeNColor3I, namedColor(0, 255, 128, 0), L"rgb(255,128,0)"},
        {kTypeNColor3IList, namedColors({NColor3I(1, Color3I(240, 248, 255)), NColor3I(0, Color3I(1, 2, 3))}),
         L"aliceblue, rgb(1,2,3)"},
        {kTypeSFImage, keep(), L""},
        {kTypeSFImage, image(2, 1, 1, {255, 10}), L"2 1 1 0xFF 0xA"},
        {kTypeSFImage, image(1, 2, 3, {255, 0, 0, 0, 0, 0}), L"1 2 3 0xFF0000 0x0"},
        {kTypeSFImage, image(1, 1, 4, {255, 255, 255, 254}), L"1 1 4 0xFFFFFFFE"},
        {kTypeSFImage, image(0, 0, 4, {}), L"0 0 4 "},
        {kTypeMFImage, keep(), L""},
        {kTypeMFImage, images({{2, 1, 1, {255, 10}}, {1, 1, 3, {255, 0, 1}}}),
         L"2 1 1 0xFF 0xA 1 1 3 0xFF0001"},
        // Items without pixels keep the images after them in step.
        {kTypeMFImage, images({{0, 0, 0, {}}, {0, 0, -1, {}}, {1, 1, 1, {7}}}), L"0 0 4 0 0 0 1 1 1 0x7"},
        {kTypeDMatrix, keep(), L""},
        {kTypeSFNode, keep(), L""},
        {kTypeMFNode, keep(), L""},
        {kTypeNull, keep(), L""},
        {45, keep(), L""},
    };
    return cases;
}

void checkFormatTable()
{
    for (const FormatCase& c : formatCases()) {
        const auto value = valueOf(c.type, c.setup);
        EXPECT_EQ(show(value->toString()), show(c.text)) << "code " << c.type;
    }
}

} // namespace

TEST(ValueText, ParsingTable)
{
    checkParseTable();
}

TEST(ValueText, NodesAndUnknownCodesRefuseText)
{
    // The int casts give the enumerators and the bare numbers one type, which the braced list of a
    // range-for needs.
    for (int type : {int(kTypeSFNode), int(kTypeMFNode), int(kTypeNull), 45, 91, 103, 115}) {
        GenValue value(type);
        GenValue before(type);
        EXPECT_FALSE(value.fromString(L"1 2 3")) << type;
        // A refused text must also leave the value as it was, here equal to a second one made with
        // the same code.
        EXPECT_TRUE(value.equals(before)) << type;
    }
}

TEST(ValueText, ImageListTextReadsImageByImage)
{
    GenValue value(kTypeMFImage);
    ImageRefList list;
    ImageHandle* old = ImageMan::instance()->createImage(1, 1, 3);
    list.add(old);
    old->release(); // the list holds the only reference
    value.setImageList(list);
    // One reference belongs to the local list and one to the value, which shows that setImageList
    // takes references of its own. The local list also keeps old valid for the check after the
    // value has been given new text.
    EXPECT_EQ(old->refCount(), 2);
    // The last image lacks three of its four pixels and is left out; a
    // 0 x 0 image takes no pixel words.
    EXPECT_TRUE(value.fromString(L"1 1 1 0xFF, 2 1 3 0xFF0000 0x00FF00\n0 0 0 2 2 1 1"));
    EXPECT_EQ(old->refCount(), 1); // the value let go of the image it held
    const ImageRefList& read = *value.getImageList();
    ASSERT_EQ(read.count(), 3);
    for (int i = 0; i < read.count(); ++i)
        EXPECT_EQ(read.get(i)->refCount(), 1) << i; // the value holds the only reference
    // The text is put in a standard form: 0x00FF00 loses its leading zeros, the comma and line
    // break become blanks, and the image read from "0 0 0" is written as "0 0 4" because it came
    // in as an empty image and not as a null item.
    EXPECT_EQ(value.toString(), L"1 1 1 0xFF 2 1 3 0xFF0000 0xFF00 0 0 4");

    // Every image comes back from the text form, in order.
    GenValue back(kTypeMFImage);
    EXPECT_TRUE(back.fromString(value.toString()));
    EXPECT_EQ(back.toString(), value.toString());
    GenValue wrapped(kTypeMFImage);
    // The small limit forces many breaks, and the reader must take a line break with its indent as
    // a plain separator.
    EXPECT_TRUE(wrapped.fromString(value.toWrappedString(L"    ", 4)));
    EXPECT_EQ(wrapped.toString(), value.toString());

    // None of these texts holds a whole image: nothing at all, a header cut short, three pixel
    // words where 2 x 2 needs four, and a lone negative number. Reading still succeeds and leaves
    // an empty list, and the first pass also shows that the three images held before are gone.
    for (const wchar_t* none : {L"", L"1 1", L"2 2 1 0x1 0x2 0x3", L"-5"}) {
        EXPECT_TRUE(value.fromString(none)) << show(none);
        EXPECT_EQ(value.getImageList()->count(), 0) << show(none);
    }
}

TEST(ValueText, ImageParsing)
{
    struct Case {
        std::wstring text;
        int width, height, components;
        std::vector<uint8_t> bytes;
    };
    // A pixel word packs the first component into the highest byte, so 0x1234 with two components
    // gives 0x12 and 0x34, and a plain 16 with four gives 0, 0, 0, 16. Bits above the components
    // are dropped: 0x1FF with one component is 255. The prefix needs a small x, so 0XFF0000 reads
    // as 0. A missing pixel word gives up the whole image; words after the last pixel are ignored.
    // 65536 x 65536 is 2^32, which becomes 0 in 32 bits, so the size has to be checked without
    // such a wrap.
    const Case cases[] = {
        {L"2 1 3 0xFF0000 0x00FF00", 2, 1, 3, {255, 0, 0, 0, 255, 0}},
        {L"2 1 3 0xFF0000", 0, 0, 4, {}},
        {L"1 1 1 255", 1, 1, 1, {255}},
        {L"1 1 1 0x1FF", 1, 1, 1, {255}},
        {L"1 1 3 0XFF0000", 1, 1, 3, {0, 0, 0}},
        {L"1 1 3 0xFF8000 99 extra", 1, 1, 3, {255, 128, 0}},
        {L"1,1,2,\n0x1234", 1, 1, 2, {0x12, 0x34}},
        {L"2 2 4 0x01020304 0x0 0xFFFFFFFF 16",
         2,
         2,
         4,
         {1, 2, 3, 4, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 16}},
        // Sizes that give no sound image leave the empty one.
        {L"0 1 3", 0, 0, 4, {}},
        {L"-1 -1 3 0x0", 0, 0, 4, {}},
        {L"1 1 5 0x0", 0, 0, 4, {}},
        {L"1 1 0 0x0", 0, 0, 4, {}},
        {L"65536 65536 4 0x0", 0, 0, 4, {}},
        {L"2147483647 2147483647 4 0x0", 0, 0, 4, {}},
        {L"1 1", 0, 0, 4, {}},
        {L"", 0, 0, 4, {}},
    };
    // The cache is shared by the whole process and may hold images of other tests, so counts are
    // compared with this starting point. The inner block below ends the value's life before the
    // second count.
    const int cached = ImageMan::instance()->cache().count();
    for (const Case& c : cases) {
        {
            GenValue value(kTypeSFImage);
            EXPECT_TRUE(value.fromString(c.text));
            const ImageHandle* handle = value.getImage();
            ASSERT_TRUE(handle && handle->image()) << show(c.text);
            // The value holds the only reference of the new handle.
            EXPECT_EQ(handle->refCount(), 1) << show(c.text);
            const Image& im = *handle->image();
            EXPECT_EQ(im.width(), c.width) << show(c.text);
            EXPECT_EQ(im.height(), c.height) << show(c.text);
            EXPECT_EQ(im.components(), c.components) << show(c.text);
            const size_t n = size_t(im.width()) * im.height() * im.components();
            // With no pixels the vector is made empty directly, without asking the image for its
            // pixel pointer.
            const std::vector<uint8_t> got =
                n ? std::vector<uint8_t>(im.pixels(), im.pixels() + n) : std::vector<uint8_t>();
            EXPECT_EQ(got, c.bytes) << show(c.text);
            // Exactly one more entry than before: reading the text leaves no second handle behind
            // in the cache.
            EXPECT_EQ(ImageMan::instance()->cache().count(), cached + 1);
        }
        // Destroying the value removes its handle from the cache.
        EXPECT_EQ(ImageMan::instance()->cache().count(), cached) << show(c.text);
    }
}

TEST(ValueText, ImageTextReplacesTheHeldImage)
{
    const int cached = ImageMan::instance()->cache().count();
    GenValue value(kTypeSFImage);
    image(1, 1, 1, {7})(value);
    // Kept for comparing addresses and not to be dereferenced after fromString: the value holds
    // the only reference, so replacing the image lets the old handle go.
    ImageHandle* first = value.getImage();
    EXPECT_TRUE(value.fromString(L"1 1 1 0x8"));
    EXPECT_NE(value.getImage(), first);
    EXPECT_EQ(value.getImage()->image()->pixels()[0], 8);
    // Still one entry above the start, so the replaced handle has left the cache as the new one
    // entered.
    EXPECT_EQ(ImageMan::instance()->cache().count(), cached + 1);
}

TEST(ValueText, FormattingTable)
{
    checkFormatTable();
}

TEST(ValueText, WrappedForm)
{
    struct Case {
        int type;
        Fill setup;
        std::wstring indent;
        int maxLineLength;
        std::wstring text;
    };
    std::vector<uint8_t> pixels25;
    std::wstring rows25 = L"5 5 3 ";
    for (int i = 0; i < 25; ++i) {
        // Pixel i has the bytes 0, 0, i, so its word is just i in hexadecimal, from 0x0 to 0x18.
        // The next line builds that word by hand, with a leading 1 from 16 on, to stay independent
        // of the writer under test.
        pixels25.insert(pixels25.end(), {0, 0, static_cast<uint8_t>(i)});
        rows25 += L"0x" + std::wstring(i >= 16 ? L"1" : L"") + L"0123456789ABCDEF"[i % 16];
        // A break follows the tenth and twentieth words, and nothing follows the last. The limit
        // for this row is 60, yet the first line has only 6 characters of header and ten words of
        // 4 with their blanks, 46 in all. The break therefore does not come from the length
        // actually written, as these short words would leave room for more.
        if (i < 24)
            rows25 += (i % 10 == 9) ? L" \n\t" : L" ";
    }
    // For lists of numbers the limit is not a maximum width: items stay whole, and a line ends at
    // the next item boundary once it has run past the limit. With limit 10, "1 2 3, " has 7
    // characters and goes on, while "1 2 3, 4 5 6, " has 14 and breaks. The separator stays before
    // the break, and no break follows the last item. String lists differ: the limit counts letters
    // without quotes, so two items of three fit at 6 but not at 5, and their new lines take no
    // indent.
    const std::vector<Case> cases = {
        {kTypeMFVec3f, points3({Point3D(1, 2, 3), Point3D(4, 5, 6), Point3D(7, 8, 9)}), L"  ", 10,
         L"1 2 3, 4 5 6, \n  7 8 9"},
        {kTypeMFVec3f, points3({Point3D(1, 2, 3), Point3D(4, 5, 6)}), L"  ", 6, L"1 2 3, \n  4 5 6"},
        {kTypeMFVec3f, points3({Point3D(1, 2, 3)}), L"  ", 0, L"1 2 3"},
        {kTypeMFInt32, integers({1, 2, 3, 4, 5}), L"-", 3, L"1 2 \n-3 4 \n-5"},
        {kTypeMFInt32, integers({}), L"-", 3, L""},
        {kTypeMFBool, bools({true, false, true}), L" ", 4, L"true \n false \n true"},
        {kTypeMFDouble, reals({1.0 / 3.0, 2}), L"", 5, L"0.3333333333333333 \n2"},
        {kTypeMFMatrix3f, matrices3({matrix3(1, 1), matrix3(0, 0)}), L" ", 100,
         L"1 2 3 4 5 6 7 8 9, 0 0 0 0 0 0 0 0 0"},
        {kTypeMFMatrix3f, matrices3({matrix3(1, 1), matrix3(0, 0)}), L" ", 10,
         L"1 2 3 4 5 6 7 8 9, \n 0 0 0 0 0 0 0 0 0"},
        {kTypeNColor3IList, namedColors({NColor3I(120, Color3I(255, 0, 0)), NColor3I(0, Color3I(1, 2, 3))}),
         L"  ", 3, L"red, \n  rgb(1,2,3)"},
        {kTypeSFImage, image(5, 5, 3, pixels25), L"\t", 60, rows25},
        {kTypeSFImage, image(2, 1, 1, {1, 2}), L"  ", 3, L"2 1 1 \n  0x1 \n  0x2"},
        {kTypeSFImage, image(3, 1, 1, {1, 2, 3}), L"  ", 8, L"3 1 1 0x1 0x2 \n  0x3"},
        {kTypeMFString, stringList({L"abc", L"def"}), L"  ", 6, L"\"abc\"\"def\""},
        {kTypeMFString, stringList({L"abc", L"def"}), L"  ", 5, L"\"abc\"\n\"def\""},
        {kTypeSFRotation, rotation(0, 1, 0, 1.5708), L"  ", 0, L"0 1 0 1.5708"},
        {kTypeSFTime, real(1234567.5), L"  ", 0, L"1234567.5"},
        {kTypeDMatrix, keep(), L"  ", 0, L""},
        {kTypeMFImage, keep(), L"  ", 0, L""},
        // One image per line, each wrapped as an SFImage.
        {kTypeMFImage, images({{1, 1, 1, {1}}, {3, 1, 1, {2, 3, 4}}}), L"  ", 8,
         L"1 1 1 0x1\n  3 1 1 0x2 0x3 \n  0x4"},
        {kTypeSFImage, keep(), L"  ", 0, L""},
    };
    for (const Case& c : cases) {
        const auto value = valueOf(c.type, c.setup);
        EXPECT_EQ(show(value->toWrappedString(c.indent, c.maxLineLength)), show(c.text)) << "code " << c.type;
    }
    // Items that are not lists write the plain form whatever the limit.
    const std::set<int> single = {1,  3,  5,  7,  9,  13, 17, 19,  21,  23,  25,  27,  29, 31,
                                  33, 35, 37, 39, 41, 43, 90, 101, 102, 107, 109, 111, 114};
    for (const FormatCase& c : formatCases()) {
        // The limit of 0 would break wherever a break is possible, so getting the plain text back
        // shows that these codes ignore it. Rows of other codes are passed over because wrapping
        // may change their text.
        if (single.count(c.type)) {
            EXPECT_EQ(show(valueOf(c.type, c.setup)->toWrappedString(L" ", 0)), show(c.text))
                << "code " << c.type;
        }
    }
}

TEST(ValueText, RoundTripThroughBothForms)
{
    // Both constants need about sixteen digits, far more than the six of the single-precision
    // codes. They are used just with the double codes, where one lost digit makes equals fail.
    const double third = 1.0 / 3.0;
    const double geo = 6378137.123456789;
    struct Sample {
        int type;
        Fill setup;
    };
    // toString rounds the single-precision codes to six digits, so their samples hold numbers that
    // six digits can carry, such as -123456 and 3.14159; others would not come back equal. The
    // double rows go to the ends of the range, with the largest finite double and the smallest one
    // above zero. Image lists are not among the samples, as ImageListTextReadsImageByImage reads
    // those back itself.
    const std::vector<Sample> samples = {
        {kTypeSFBool, boolean(true)},
        {kTypeSFBool, boolean(false)},
        {kTypeMFBool, bools({true, false, false, true, true})},
        {kTypeMFBool, bools({})},
        {kTypeSFColor, color(0.1f, 0.25f, 1)},
        {kTypeMFColor, colors({Color3F(0.1f, 0.2f, 0.3f), Color3F(2, -1, 0.123456f)})},
        {kTypeSFColorRGBA, rgba(0.1f, 0.2f, 0.3f, 0.4f)},
        {kTypeMFColorRGBA, rgbas({Color4F(0.1f, 0.2f, 0.3f, 0.4f), Color4F(1, 1, 1, 0)})},
        {kTypeSFDouble, real(third)},
        {kTypeSFDouble, real(geo)},
        {kTypeSFDouble, real(1e-300)},
        {kTypeSFDouble, real(-0.0)},
        {kTypeSFDouble, real(1.7976931348623157e308)},
        {kTypeSFDouble, real(4.9406564584124654e-324)},
        {kTypeMFDouble, reals({third, geo, 1e-300, -2.5e-17, 123456789.987654321})},
        {kTypeSFFloat, real(0.1)},
        {kTypeSFFloat, real(-123456)},
        {kTypeSFFloat, real(1.5e-7)},
        {kTypeMFFloat, reals({0.1, 2, 3.14159, 1e10})},
        {kTypeSFInt32, integer(INT_MIN)},
        {kTypeSFInt32, integer(INT_MAX)},
        {kTypeMFInt32, integers({-1, 0, 1, INT_MIN, INT_MAX})},
        {kTypeSFRotation, rotation(0, 1, 0, 1.5708)},
        {kTypeMFRotation, rotations({Rotation3D(Point3D(0, 0, 2), -3.14159), Rotation3D()})},
        {kTypeSFString, text(L" a \"quoted\" \\ line\nbreak ")},
        {kTypeMFString, stringList({L"a \"b\" c", L"back\\slash\\", L" blanks ", L"line\nfeed", L""})},
        {kTypeMFString, stringList({L""})},
        {kTypeMFString, stringList({L"\""})},
        {kTypeMFString, stringList({L"\\"})},
        {kTypeMFString, stringList({L"one item with blanks, commas\nand lines"})},
        {kTypeMFString, stringList({L"\\\"", L"\\\\"})},
        {kTypeMFString, stringList({L"a rather long first item", L"and a second", L"third"})},
        {kTypeMFString, stringList({})},
        {kTypeSFTime, real(1234567.5)},
        {kTypeSFTime, real(1700000000.123456)},
        {kTypeMFTime, reals({0, 1234567.5, third})},
        {kTypeSFUrl, text(L"\"c:\\dir\\a.png\"")},
        {kTypeMFUrl, stringList({L"c:\\dir\\a.png", L"http://host/a b.png"})},
        {kTypeSFVec2d, point2(third, geo)},
        {kTypeMFVec2d, points2({Point2D(third, 1e-300), Point2D(-geo, 0)})},
        {kTypeSFVec2f, point2(0.5, -12.25)},
        {kTypeMFVec2f, points2({Point2D(1, 2), Point2D(0.001, 1e-6)})},
        {kTypeSFVec3d, point3(geo, third, -1e-300)},
        {kTypeMFVec3d, points3({Point3D(geo, third, 1), Point3D(0.1, 0.2, 0.3)})},
        {kTypeSFVec3f, point3(1, 0.5, -2)},
        {kTypeMFVec3f,
         points3({Point3D(1, 2, 3), Point3D(4, 5, 6), Point3D(7, 8, 9), Point3D(0.125, 1e5, -7e-5)})},
        {kTypeSFVec4d, point4(third, geo, 1e-300, -0.1)},
        {kTypeMFVec4d, points4({Point4D(third, 2, 3, 4), Point4D(geo, 0, 0, 1)})},
        {kTypeSFVec4f, point4(1, 2, 3, 0.5)},
        {kTypeMFVec4f, points4({Point4D(1, 2, 3, 4), Point4D(5, 6, 7, 8)})},
        {kTypeSFMatrix3d, matrix3Value(matrix3(third, geo))},
        {kTypeMFMatrix3d, matrices3({matrix3(third, 0.1), matrix3(geo, -1e-300)})},
        {kTypeSFMatrix3f, matrix3Value(matrix3(0.5, 0.25))},
        {kTypeMFMatrix3f, matrices3({matrix3(1, 1), matrix3(-1, 0.5)})},
        {kTypeSFMatrix4d, matrix4Value(matrix4(third, geo))},
        {kTypeMFMatrix4d, matrices4({matrix4(third, 0.1), matrix4(geo, 1.0 / 7.0)})},
        {kTypeSFMatrix4f, matrix4Value(matrix4(0, 1))},
        {kTypeMFMatrix4f, matrices4({matrix4(0, 1), matrix4(16, -0.5)})},
        {kTypeHexInt, integer(-1)},
        {kTypeHexInt, integer(INT_MIN)},
        {kTypeHexInt, integer(0x7FFFFFFF)},
        {kTypeRect2D, rect2D(1, 2.5, -3, 0.125)},
        {kTypeRect2I, rect2I(1, -2, INT_MAX, INT_MIN)},
        {kTypeLength, length(12, kUnitPx)},
        {kTypeLength, length(-1.5, kUnitEm)},
        {kTypeLength, length(3, kUnitNone)},
        {kTypeLength, length(250000, kUnitCm)},
        {kTypeLength, length(0.00001, kUnitPt)},
        {kTypeLengthList,
         lengths({Length(12, kUnitPx), Length(50, kUnitPercent), Length(3, kUnitNone), Length(1.5, kUnitEx),
                  Length(2, kUnitMm), Length(1, kUnitIn), Length(10, kUnitPc), Length(123456, kUnitCm)})},
        {kTypeLengthList, lengths({})},
        {kTypeColor3I, byteColor(255, 0, 128)},
        {kTypeColor3IList, byteColors({Color3I(1, 2, 3), Color3I(255, 255, 255), Color3I(0, 0, 0)})},
        {kTypeNColor3I, namedColor(95, 72, 209, 204)},
        {kTypeNColor3I, namedColor(0, 1, 2, 3)},
        {kTypeNColor3I, keep()},
        {kTypeNColor3IList, namedColors({NColor3I(120, Color3I(255, 0, 0)), NColor3I(0, Color3I(10, 20, 30)),
                                         NColor3I(148, Color3I()), NColor3I(1, Color3I(240, 248, 255))})},
        {kTypeDMatrix, keep()},
        {kTypeText, text(L"  \"plain\" \\ text\n")},
        {kTypeSFImage, image(2, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3})},
        {kTypeSFImage, image(3, 1, 1, {0, 17, 255})},
        {kTypeSFImage, image(1, 2, 2, {0, 0, 255, 1})},
        {kTypeSFImage, image(1, 1, 4, {255, 255, 255, 255})},
        {kTypeSFImage, image(0, 0, 4, {})},
    };
    struct Form {
        const wchar_t* indent;
        int limit;
    };
    // The forms cover breaks after a few items, breaks as often as possible with no indent, and a
    // limit that short samples stay under. With the plain text this makes four texts per sample,
    // and all must read back to the same value.
    const Form forms[] = {{L"  ", 10}, {L"", 0}, {L"\t", 100}};
    for (const Sample& s : samples) {
        const auto value = valueOf(s.type, s.setup);
        std::vector<std::wstring> texts{value->toString()};
        for (const Form& f : forms)
            texts.push_back(value->toWrappedString(f.indent, f.limit));
        for (const std::wstring& t : texts) {
            // A fresh value for each text, so nothing read from the text before can make a failed
            // reading look right.
            GenValue back(s.type);
            EXPECT_TRUE(back.fromString(t));
            // The image read back has a handle of its own, so contents are compared instead of
            // using equals.
            if (s.type == kTypeSFImage)
                expectSameImage(back, *value, show(t));
            else
                EXPECT_TRUE(back.equals(*value)) << "code " << s.type << " \"" << show(t)
                                                 << "\" read back as \"" << show(back.toString()) << "\"";
        }
    }
}

namespace {

// A C++ locale whose numbers use a decimal comma and grouping, as many users' do.
struct CommaNumbers : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    // The string holds the number 3 and not the digit: groups of three, which turns 1234.5 into
    // 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};
// Facets are looked up by character type, so narrow streams need their own copy of the same rules.
struct NarrowCommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Changes the locale of the whole process for the length of a test. Both the C and the C++ locale
// are saved and put back, since otherwise later tests in the same run would inherit the decimal
// comma.
class ValueTextLocale : public testing::Test {
  protected:
    void SetUp() override
    {
        // The string is copied because setlocale returns a pointer to storage that a later call
        // may overwrite, and the next line makes such a call.
        savedC_ = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, "C.UTF-8");
        // Starts from the classic locale and replaces just the number rules, the wide ones in the
        // inner locale and the narrow ones in the outer. The locale owns the facets made with new
        // and deletes them with its last copy, so there is no delete here.
        std::locale commas(std::locale(std::locale::classic(), new CommaNumbers), new NarrowCommaNumbers);
        saved_ = std::locale::global(commas);
    }
    void TearDown() override
    {
        std::locale::global(saved_);
        // This comes after the C++ locale on purpose: std::locale::global also sets the C locale
        // when the given locale has a name, which would undo a C locale restored earlier.
        std::setlocale(LC_ALL, savedC_.c_str());
    }

  private:
    std::locale saved_;
    std::string savedC_;
};

} // namespace

TEST_F(ValueTextLocale, ResultsDoNotDependOnTheLocale)
{
    // The locale is really in force for the library's streams.
    std::wostringstream probe;
    // A stream takes the global locale when it is constructed, so this one, made after SetUp, must
    // show the comma. If it did not, the two tables below would pass without testing anything
    // about locales.
    probe << 1234.5;
    EXPECT_EQ(probe.str(), L"1.234,5");
    // The same expected results as in the plain runs, so "1,5" must still read as 1 and 0.25 must
    // still be written with a point.
    checkParseTable();
    checkFormatTable();
}

TEST(ValueText, SinglePrecisionReadersNarrow)
{
    // The comparison is exact and against 0.1f: the double 0.1 is a different number, so a result
    // that had not been narrowed would fail.
    EXPECT_EQ(parseFloat(L" 0.1\r\n"), 0.1f);
    EXPECT_EQ(parseFloat(L"1 2"), 1.0f);
    const Point2F p2 = parsePoint2F(L"0.1,0.2");
    EXPECT_EQ(p2.x, 0.1f);
    EXPECT_EQ(p2.y, 0.2f);
    // A point with too few numbers is zero as a whole; the 1 that was read is not kept.
    EXPECT_EQ(parsePoint2F(L"1").x, 0.0f);
    const Point3F p3 = parsePoint3F(L"1 2");
    EXPECT_EQ(p3.x, 0.0f);
    EXPECT_EQ(p3.z, 0.0f);
    const auto floats = parseFloatList(L"0.1 x 3");
    ASSERT_EQ(floats->count(), 3);
    EXPECT_EQ(floats->get(0), 0.1f);
    // A word that is no number counts as 0 and keeps its place, so the 3 stays third.
    EXPECT_EQ(floats->get(1), 0.0f);
    const auto points = parsePoint3FList(L"1 2 3, 4 5 6, 7");
    // The lone 7 does not make a third point.
    ASSERT_EQ(points->count(), 2);
    EXPECT_EQ(points->get(1).z, 6.0f);
    EXPECT_EQ(points->get(1).reserved, 0u);
    const auto points2 = parsePoint2FList(L"1 2 3");
    ASSERT_EQ(points2->count(), 1);
    EXPECT_EQ(parseColor3F(L"0 0 0").r, 0.0f); // the 3D view's stored background colour
}

// The display keeps six digits of the single-precision kinds; the saved form keeps every
// digit as stored (a double as read, a colour as its float) and quotes every string item.
TEST(ValueText, SavedFormKeepsEveryDigitAndTheDisplaySix)
{
    // The rows give the text read, the display form and the saved form. 1.570796 rounds to 1.57080
    // at six digits and is shown as 1.5708, while the saved form keeps it whole. A colour is held
    // as a float, and its saved 0.1 is the short text that gives that float again, not the long
    // decimal expansion of the float. String items show the other difference: one plain item is
    // displayed bare but saved in quotes, and two saved items have a blank between them.
    const struct {
        int type;
        const wchar_t* text;
        const wchar_t* shown;
        const wchar_t* saved;
    } cases[] = {
        {kTypeSFVec3f, L"1.570796 0.1234567 123.456789", L"1.5708 0.123457 123.457",
         L"1.570796 0.1234567 123.456789"},
        {kTypeMFFloat, L"0.1234567 2", L"0.123457 2", L"0.1234567 2"},
        {kTypeSFRotation, L"0 1 0 1.570796", L"0 1 0 1.5708", L"0 1 0 1.570796"},
        {kTypeSFColor, L"0.1234567 0.1 1", L"0.123457 0.1 1", L"0.1234567 0.1 1"},
        {kTypeSFMatrix3f, L"1.2345678 0 0 0 1 0 0 0 1", L"1.23457 0 0 0 1 0 0 0 1",
         L"1.2345678 0 0 0 1 0 0 0 1"},
        {kTypeSFTime, L"1234567.5", L"1234567.5", L"1234567.5"},
        {kTypeMFString, L"\"a.png\"", L"a.png", L"\"a.png\""},
        {kTypeMFString, L"\"MODULATE\" \"ADD\"", L"\"MODULATE\"\"ADD\"", L"\"MODULATE\" \"ADD\""},
    };
    for (const auto& c : cases) {
        GenValue value(c.type);
        ASSERT_TRUE(value.fromString(c.text));
        EXPECT_EQ(show(value.toString()), show(c.shown)) << "code " << c.type;
        EXPECT_EQ(show(value.toSavedString()), show(c.saved)) << "code " << c.type;
        GenValue back(c.type);
        ASSERT_TRUE(back.fromString(value.toSavedString()));
        // Equality is demanded of the saved text alone. The display text could not meet it: a
        // vector read from 1.5708 differs from the stored 1.570796.
        EXPECT_TRUE(back.equals(value)) << "code " << c.type;
    }
}
