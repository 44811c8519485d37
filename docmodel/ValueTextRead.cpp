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

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace qwk {

namespace {

// A number beyond the range of the type that keeps it is held as that type's
// largest finite value: an infinite one has no text form a file could keep.
double finite(double x)
{
    return std::isfinite(x) ? x : std::copysign(std::numeric_limits<double>::max(), x);
}

float narrow(double x)
{
    const double most = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(x, -most, most));
}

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
    std::vector<std::wstring> pieces;
    int depth = 0;
    size_t start = 0;
    auto cut = [&](size_t end) {
        std::wstring piece = trim(text.substr(start, end - start));
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        start = end + 1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'(')
            ++depth;
        else if (c == L')' && depth > 0)
            --depth;
        else if (c == L',' && depth == 0)
            cut(i);
    }
    cut(text.size());
    return pieces;
}

// Builds one item from N numbers in a row.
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

template <class T, class Make> T tupleOf(const std::wstring& text, size_t n, Make make)
{
    const std::vector<double> v = numbersOf(text);
    return v.size() >= n ? make(v.data()) : T();
}

Color3F color3FFrom(const double* v)
{
    return Color3F(narrow(v[0]), narrow(v[1]), narrow(v[2]));
}

Color4F color4FFrom(const double* v)
{
    return Color4F(narrow(v[0]), narrow(v[1]), narrow(v[2]), narrow(v[3]));
}

Rotation3D rotationFrom(const double* v)
{
    return Rotation3D(Point3D(v[0], v[1], v[2]), v[3]);
}

Point2D point2DFrom(const double* v)
{
    return Point2D(v[0], v[1]);
}

Point2F point2FFrom(const double* v)
{
    return Point2F(narrow(v[0]), narrow(v[1]));
}

Point3D point3DFrom(const double* v)
{
    return Point3D(v[0], v[1], v[2]);
}

Point3F point3FFrom(const double* v)
{
    return Point3F(narrow(v[0]), narrow(v[1]), narrow(v[2]));
}

Point4D point4DFrom(const double* v)
{
    return Point4D(v[0], v[1], v[2], v[3]);
}

Matrix3D matrix3DFrom(const double* v)
{
    Matrix3D m;
    for (int i = 0; i < 9; ++i)
        m.m[i] = v[i];
    return m;
}

Matrix4D matrix4DFrom(const double* v)
{
    Matrix4D m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = v[i];
    return m;
}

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

constexpr UnitSuffix kUnitSuffixes[] = {
    {L"", kUnitNone}, {L"%", kUnitPercent}, {L"em", kUnitEm}, {L"ex", kUnitEx}, {L"px", kUnitPx},
    {L"cm", kUnitCm}, {L"mm", kUnitMm},     {L"in", kUnitIn}, {L"pt", kUnitPt}, {L"pc", kUnitPc},
};

bool isNumberCharacter(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || c == L'.' || c == L'E' || c == L'F' ||
           c == L'f';
}

} // namespace

bool parseBool(const std::wstring& text)
{
    return text == L"true";
}

double parseDouble(const std::wstring& text)
{
    return finite(textToDouble(singleValueText(text)));
}

float parseFloat(const std::wstring& text)
{
    return narrow(parseDouble(text));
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
    return tupleOf<Color3F>(text, 3, color3FFrom);
}

Color4F parseColor4F(const std::wstring& text)
{
    const std::vector<double> v = numbersOf(text);
    return v.size() >= 4 ? color4FFrom(v.data()) : Color4F(0.0f, 0.0f, 0.0f, 1.0f);
}

Rotation3D parseRotation(const std::wstring& text)
{
    return tupleOf<Rotation3D>(text, 4, rotationFrom);
}

Point2D parsePoint2D(const std::wstring& text)
{
    return tupleOf<Point2D>(text, 2, point2DFrom);
}

Point2F parsePoint2F(const std::wstring& text)
{
    const std::vector<double> v = numbersOf(text);
    return v.size() >= 2 ? point2FFrom(v.data()) : Point2F(0.0f, 0.0f);
}

Point3D parsePoint3D(const std::wstring& text)
{
    return tupleOf<Point3D>(text, 3, point3DFrom);
}

Point3F parsePoint3F(const std::wstring& text)
{
    const std::vector<double> v = numbersOf(text);
    return v.size() >= 3 ? point3FFrom(v.data()) : Point3F(0.0f, 0.0f, 0.0f);
}

Point4D parsePoint4D(const std::wstring& text)
{
    return tupleOf<Point4D>(text, 4, point4DFrom);
}

Matrix3D parseMatrix3D(const std::wstring& text)
{
    return tupleOf<Matrix3D>(text, 9, matrix3DFrom);
}

Matrix4D parseMatrix4D(const std::wstring& text)
{
    return tupleOf<Matrix4D>(text, 16, matrix4DFrom);
}

Rect2D parseRect2D(const std::wstring& text)
{
    return tupleOf<Rect2D>(text, 4, rect2DFrom);
}

Rect2I parseRect2I(const std::wstring& text)
{
    LongTokenizer tokenizer;
    tokenizer.tokenize(text, kValueSeparators);
    const std::vector<int32_t>& v = tokenizer.values();
    Rect2I r;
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
    while (i < n) {
        while (i < n && separators.find(text[i]) != std::wstring::npos)
            ++i;
        const size_t start = i;
        while (i < n && separators.find(text[i]) == std::wstring::npos)
            ++i;
        if (i > start)
            list->add(trim(text.substr(start, i - start)) == L"true");
    }
    return list;
}

std::unique_ptr<DoubleList> parseDoubleList(const std::wstring& text)
{
    return groupsOf<DoubleList, 1>(text, [](const double* v) { return v[0]; });
}

std::unique_ptr<FloatList> parseFloatList(const std::wstring& text)
{
    return groupsOf<FloatList, 1>(text, [](const double* v) { return narrow(v[0]); });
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
    return groupsOf<Color3FList, 3>(text, color3FFrom);
}

std::unique_ptr<Color4FList> parseColor4FList(const std::wstring& text)
{
    return groupsOf<Color4FList, 4>(text, color4FFrom);
}

std::unique_ptr<Rotation3DList> parseRotationList(const std::wstring& text)
{
    return groupsOf<Rotation3DList, 4>(text, rotationFrom);
}

std::unique_ptr<Point2DList> parsePoint2DList(const std::wstring& text)
{
    return groupsOf<Point2DList, 2>(text, point2DFrom);
}

std::unique_ptr<Point2FList> parsePoint2FList(const std::wstring& text)
{
    return groupsOf<Point2FList, 2>(text, point2FFrom);
}

std::unique_ptr<Point3DList> parsePoint3DList(const std::wstring& text)
{
    return groupsOf<Point3DList, 3>(text, point3DFrom);
}

std::unique_ptr<Point3FList> parsePoint3FList(const std::wstring& text)
{
    return groupsOf<Point3FList, 3>(text, point3FFrom);
}

std::unique_ptr<Point4DList> parsePoint4DList(const std::wstring& text)
{
    return groupsOf<Point4DList, 4>(text, point4DFrom);
}

std::unique_ptr<Matrix3DList> parseMatrix3DList(const std::wstring& text)
{
    return groupsOf<Matrix3DList, 9>(text, matrix3DFrom);
}

std::unique_ptr<Matrix4DList> parseMatrix4DList(const std::wstring& text)
{
    return groupsOf<Matrix4DList, 16>(text, matrix4DFrom);
}

void splitNumberAndUnit(const std::wstring& text, std::wstring& number, std::wstring& unit)
{
    number.clear();
    unit.clear();
    const size_t n = text.size();
    size_t i = 0;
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
    value = number.empty() ? 0.0 : textToDouble(number);
    unit = kUnitUnknown;
    for (const UnitSuffix& s : kUnitSuffixes)
        if (suffix == s.suffix)
            unit = s.unit;
}

Length parseLength(const std::wstring& text)
{
    Length length;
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

} // namespace qwk
