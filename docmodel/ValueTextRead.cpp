/*
 * Turns the text form of typed values into numbers, tuples and lists. Tuples and lists of reals
 * are first cut into doubles by numbersOf and then grouped by the numbers one item takes, through
 * the item traits or, for single-precision floats and points, through groupsOf. Single numbers,
 * lengths and byte colours are read from a text whose line breaks were removed first. Lists of
 * lengths and byte colours are cut into pieces at commas, and each piece goes to the reader of the
 * single value. No state is kept between calls.
 */
#include "docmodel/ValueTextRead.h"

#include "base/Colors.h"
#include "base/DMatrix.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/Tokenizers.h"
#include "base/ValueRecordLists.h"
#include "base/ValueRecords.h"
#include "base/WideText.h"
#include "docmodel/ItemNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qwk {

namespace {

using items::finite;
using items::toFloat;

// The common first step of the tuple and real list readers. finite runs over the values after
// tokenizing, so a word like "1e999" becomes the largest double and no infinity gets into an item.
std::vector<double> numbersOf(const std::wstring& text)
{
    DoubleTokenizer tokenizer;
    tokenizer.tokenize(text, kValueSeparators);
    std::vector<double> values = tokenizer.values();
    for (double& x : values)
        x = finite(x);
    return values;
}

// Carriage returns dropped and line feeds read as blanks: the single-value
// readers see a text that spans lines as one line.
std::wstring joinLines(const std::wstring& text)
{
    // A "\r\n" pair becomes one blank, so "1\r\n2" reads as "1 2". A carriage return on its own
    // leaves nothing behind: "1\r2" becomes "12".
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c == L'\n')
            out += L' ';
        else if (c != L'\r')
            out += c;
    }
    return out;
}

// The pieces of an item list: cut at the commas that stand outside
// parentheses (an "rgb(r,g,b)" colour stays whole), trimmed, empty ones dropped.
std::vector<std::wstring> listPieces(const std::wstring& text)
{
    // For "red, rgb(1,2,3),,blue" the depth is 1 at the commas inside the parentheses, so the
    // pieces are "red", "rgb(1,2,3)" and "blue"; the empty piece between the double comma is
    // dropped.
    std::vector<std::wstring> pieces;
    int depth = 0;
    size_t start = 0;
    auto cut = [&](size_t end) {
        std::wstring piece = trim(text.substr(start, end - start));
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        // Steps over the comma even when the piece was empty, or the next piece would begin with
        // it.
        start = end + 1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // A closing parenthesis without an opening one is ignored, so the depth never falls below
        // 0 and later commas still cut. An opening one that is never closed keeps the rest of the
        // text in one piece.
        if (c == L'(')
            ++depth;
        else if (c == L')' && depth > 0)
            --depth;
        else if (c == L',' && depth == 0)
            cut(i);
    }
    // The last piece ends with the text and not at a comma. After a trailing comma start equals
    // the text's size, which substr accepts and answers with an empty piece.
    cut(text.size());
    return pieces;
}

// A list of the trait's items from the numbers of the text.
template <class T> std::unique_ptr<typename T::List> listOf(const std::wstring& text)
{
    // fillList is given the count of numbers, not of items; the grouping by the trait's arity
    // happens there.
    const std::vector<double> v = numbersOf(text);
    auto list = std::make_unique<typename T::List>();
    items::fillList<T>(*list, v.data(), v.size());
    return list;
}

// The trait's item from the first numbers of the text; fallback with fewer.
template <class T> typename T::Item itemOf(const std::wstring& text, const typename T::Item& fallback = {})
{
    const std::vector<double> v = numbersOf(text);
    // The size check keeps make from reading past the end of v. Numbers beyond the arity are
    // ignored.
    return v.size() >= static_cast<size_t>(T::kArity) ? T::make(v.data()) : fallback;
}

// Single-precision points of the view's settings, which no field type holds.
Point2F point2FFrom(const double* v)
{
    return Point2F(toFloat(v[0]), toFloat(v[1]));
}

Point3F point3FFrom(const double* v)
{
    return Point3F(toFloat(v[0]), toFloat(v[1]), toFloat(v[2]));
}

// The grouping of listOf for items without a trait: make gets a pointer to the first of N numbers.
// With N = 3, seven numbers give 7 / 3 = 2 items, and the seventh is never read.
template <class T, int N, class Make> std::unique_ptr<T> groupsOf(const std::wstring& text, Make make)
{
    const std::vector<double> v = numbersOf(text);
    auto list = std::make_unique<T>();
    const size_t items = v.size() / N;
    list->setCapacity(static_cast<int>(items) * T::kItemSize, true);
    for (size_t i = 0; i < items; ++i)
        list->add(make(v.data() + i * N));
    return list;
}

// Reads four numbers from v, so the caller checks the count first.
Rect2D rect2DFrom(const double* v)
{
    Rect2D r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = v[i];
    return r;
}

// The line-break rule, trimmed.
std::wstring singleValueText(const std::wstring& text)
{
    return trim(joinLines(text));
}

struct UnitSuffix {
    const wchar_t* suffix;
    int32_t unit;
};

// The empty suffix has an entry of its own, so a bare "3" finds kUnitNone, while a suffix without
// an entry is left as kUnitUnknown. The match is exact: "PX" is not found.
constexpr UnitSuffix kUnitSuffixes[] = {
    {L"", kUnitNone}, {L"%", kUnitPercent}, {L"em", kUnitEm}, {L"ex", kUnitEx}, {L"px", kUnitPx},
    {L"cm", kUnitCm}, {L"mm", kUnitMm},     {L"in", kUnitIn}, {L"pt", kUnitPt}, {L"pc", kUnitPc},
};

// Lower-case e is missing because "em" and "ex" begin with it; splitNumberAndUnit takes it only
// ahead of a sign.
bool isNumberCharacter(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || c == L'.' || c == L'E' || c == L'F' ||
           c == L'f';
}

} // namespace

std::vector<double> parseNumbers(const std::wstring& text)
{
    return numbersOf(text);
}

bool parseBool(const std::wstring& text)
{
    return text == L"true";
}

double parseDouble(const std::wstring& text)
{
    // finite comes last, so a number too large for a double is brought back into range after the
    // conversion.
    return finite(textToDouble(singleValueText(text)));
}

float parseFloat(const std::wstring& text)
{
    return toFloat(parseDouble(text));
}

int parseInt(const std::wstring& text)
{
    return textToInt(singleValueText(text));
}

int parseHexInt(const std::wstring& text)
{
    return hexTextToInt(singleValueText(text));
}

std::unique_ptr<DMatrix> parseMatrixData(const std::wstring&)
{
    return DMatrix::create();
}

std::wstring parseTextValue(const std::wstring& text)
{
    return text;
}

Color3F parseColor3F(const std::wstring& text)
{
    return itemOf<items::Color3Item>(text);
}

Color4F parseColor4F(const std::wstring& text)
{
    // Three numbers are not enough: "1 0 0" gives the fallback 0 0 0 1, not red with a fourth
    // number filled in.
    return itemOf<items::Color4Item>(text, Color4F(0.0f, 0.0f, 0.0f, 1.0f));
}

Rotation3D parseRotation(const std::wstring& text)
{
    return itemOf<items::RotationItem>(text);
}

Point2D parsePoint2D(const std::wstring& text)
{
    return itemOf<items::Vec2Item>(text);
}

Point2F parsePoint2F(const std::wstring& text)
{
    const std::vector<double> v = numbersOf(text);
    // A single number is not kept as x: "5" gives the zero point.
    return v.size() >= 2 ? point2FFrom(v.data()) : Point2F(0.0f, 0.0f);
}

Point3D parsePoint3D(const std::wstring& text)
{
    return itemOf<items::Vec3Item>(text);
}

Point3F parsePoint3F(const std::wstring& text)
{
    const std::vector<double> v = numbersOf(text);
    return v.size() >= 3 ? point3FFrom(v.data()) : Point3F(0.0f, 0.0f, 0.0f);
}

Point4D parsePoint4D(const std::wstring& text)
{
    return itemOf<items::Vec4Item>(text);
}

Matrix3D parseMatrix3D(const std::wstring& text)
{
    return itemOf<items::Matrix3Item>(text);
}

Matrix4D parseMatrix4D(const std::wstring& text)
{
    return itemOf<items::Matrix4Item>(text);
}

Rect2D parseRect2D(const std::wstring& text)
{
    const std::vector<double> v = numbersOf(text);
    return v.size() >= 4 ? rect2DFrom(v.data()) : Rect2D();
}

Rect2I parseRect2I(const std::wstring& text)
{
    LongTokenizer tokenizer;
    tokenizer.tokenize(text, kValueSeparators);
    const std::vector<int32_t>& v = tokenizer.values();
    Rect2I r;
    // With fewer than four words no side is filled in, so r goes back as it was constructed.
    if (v.size() >= 4)
        for (int i = 0; i < 4; ++i)
            r.v[i] = v[static_cast<size_t>(i)];
    return r;
}

std::unique_ptr<BoolList> parseBoolList(const std::wstring& text)
{
    auto list = std::make_unique<BoolList>();
    const size_t n = text.size();
    const std::wstring separators = kValueSeparators;
    size_t i = 0;
    // Each round skips a run of separators and then takes one word, so "true, ,false" gives two
    // items and no empty word between them.
    while (i < n) {
        while (i < n && separators.find(text[i]) != std::wstring::npos)
            ++i;
        const size_t start = i;
        while (i < n && separators.find(text[i]) == std::wstring::npos)
            ++i;
        // Separators at the end of the text leave start equal to n; without this check they would
        // add a false item. A tab is no separator and may cling to a word, so the word is trimmed
        // before the comparison, unlike in parseBool.
        if (i > start)
            list->add(trim(text.substr(start, i - start)) == L"true");
    }
    return list;
}

std::unique_ptr<DoubleList> parseDoubleList(const std::wstring& text)
{
    return listOf<items::RealItem>(text);
}

std::unique_ptr<FloatList> parseFloatList(const std::wstring& text)
{
    // With one number per item there is no partial group, so every number of the text gives an
    // item.
    return groupsOf<FloatList, 1>(text, [](const double* v) { return toFloat(v[0]); });
}

std::unique_ptr<LongList> parseLongList(const std::wstring& text)
{
    LongTokenizer tokenizer;
    tokenizer.tokenize(text, kValueSeparators);
    const std::vector<int32_t>& v = tokenizer.values();
    auto list = std::make_unique<LongList>();
    list->addValues(static_cast<int>(v.size()), v.data());
    return list;
}

std::unique_ptr<Color3FList> parseColor3FList(const std::wstring& text)
{
    return listOf<items::Color3Item>(text);
}

std::unique_ptr<Color4FList> parseColor4FList(const std::wstring& text)
{
    return listOf<items::Color4Item>(text);
}

std::unique_ptr<Rotation3DList> parseRotationList(const std::wstring& text)
{
    return listOf<items::RotationItem>(text);
}

std::unique_ptr<Point2DList> parsePoint2DList(const std::wstring& text)
{
    return listOf<items::Vec2Item>(text);
}

std::unique_ptr<Point2FList> parsePoint2FList(const std::wstring& text)
{
    return groupsOf<Point2FList, 2>(text, point2FFrom);
}

std::unique_ptr<Point3DList> parsePoint3DList(const std::wstring& text)
{
    return listOf<items::Vec3Item>(text);
}

std::unique_ptr<Point3FList> parsePoint3FList(const std::wstring& text)
{
    return groupsOf<Point3FList, 3>(text, point3FFrom);
}

std::unique_ptr<Point4DList> parsePoint4DList(const std::wstring& text)
{
    return listOf<items::Vec4Item>(text);
}

std::unique_ptr<Matrix3DList> parseMatrix3DList(const std::wstring& text)
{
    return listOf<items::Matrix3Item>(text);
}

std::unique_ptr<Matrix4DList> parseMatrix4DList(const std::wstring& text)
{
    return listOf<items::Matrix4Item>(text);
}

void splitNumberAndUnit(const std::wstring& text, std::wstring& number, std::wstring& unit)
{
    // Both outputs are emptied before text is read, so neither may be the string passed as text.
    number.clear();
    unit.clear();
    const size_t n = text.size();
    size_t i = 0;
    // "1.5em" stops at the e because an m follows, giving "1.5" and "em". In "2e-3px" the e goes
    // in together with its minus sign, giving "2e-3" and "px". A blank ends the number too, so "12
    // px" leaves the unit " px".
    while (i < n) {
        if (isNumberCharacter(text[i]))
            ++i;
        else if (text[i] == L'e' && i + 1 < n && (text[i + 1] == L'-' || text[i + 1] == L'+'))
            i += 2;
        else
            break;
    }
    number = text.substr(0, i);
    unit = text.substr(i);
}

void Length::fromText(const std::wstring& text)
{
    std::wstring number;
    std::wstring suffix;
    splitNumberAndUnit(text, number, suffix);
    // A text such as "px" has no number: the value is 0, but the unit is still looked up.
    value = number.empty() ? 0.0 : textToDouble(number);
    // Set before the search, so a suffix without a match does not leave the unit of an earlier
    // text in place.
    unit = kUnitUnknown;
    for (const UnitSuffix& s : kUnitSuffixes)
        if (suffix == s.suffix)
            unit = s.unit;
}

Length parseLength(const std::wstring& text)
{
    Length length;
    // A leading blank ends the number at once, so " 12px" gives the value 0 and an unknown unit.
    // parseLengthList avoids this for "10px, 20px" because its pieces come trimmed.
    length.fromText(joinLines(text));
    return length;
}

Color3I parseColor3I(const std::wstring& text)
{
    Color3I color;
    color.fromText(joinLines(text));
    return color;
}

NColor3I parseNColor3I(const std::wstring& text)
{
    NColor3I color;
    color.fromText(joinLines(text));
    return color;
}

std::unique_ptr<LengthList> parseLengthList(const std::wstring& text)
{
    auto list = std::make_unique<LengthList>();
    for (const std::wstring& piece : listPieces(text))
        list->add(parseLength(piece));
    return list;
}

std::unique_ptr<Color3IList> parseColor3IList(const std::wstring& text)
{
    // The commas inside "rgb(255,0,0)" do not cut, so the single reader gets the colour whole.
    auto list = std::make_unique<Color3IList>();
    for (const std::wstring& piece : listPieces(text))
        list->add(parseColor3I(piece));
    return list;
}

std::unique_ptr<NColor3IList> parseNColor3IList(const std::wstring& text)
{
    auto list = std::make_unique<NColor3IList>();
    for (const std::wstring& piece : listPieces(text))
        list->add(parseNColor3I(piece));
    return list;
}

double parseDouble(const char* text, size_t length)
{
    // The bytes need no terminating zero; the scans below stop at end.
    const char* end = text + length;
    // The same line-break rule and trim as the text's, copying only a text with line breaks.
    std::string joined;
    if (std::find_if(text, end, [](char c) { return c == '\r' || c == '\n'; }) != end) {
        for (const char* p = text; p < end; ++p)
            if (*p != '\r')
                joined += *p == '\n' ? ' ' : *p;
        // joined is declared outside the block because text and end point into it until the number
        // has been scanned; it must not change after this.
        text = joined.data();
        end = text + joined.size();
    }
    auto trimmed = [](char c) { return c == ' ' || c == '\t'; };
    while (text < end && trimmed(*text))
        ++text;
    // The comparison with text stops the loop on a text of blanks only, where both pointers meet
    // and scanReal gets an empty range.
    while (end > text && trimmed(end[-1]))
        --end;
    double value;
    scanReal(text, end, value);
    return finite(value);
}

} // namespace qwk
