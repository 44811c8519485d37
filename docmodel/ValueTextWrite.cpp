#include "docmodel/ValueTextWrite.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/ValueRecordLists.h"
#include "base/ValueRecords.h"

#include <charconv>
#include <cstdint>

namespace qwk {

namespace {

// Numbers are formatted as narrow text into one reused scratch buffer and
// appended to the wide text, so a long list allocates only as its text grows.
class TextWriter {
  public:
    explicit TextWriter(const LineWrap* wrap = nullptr) : wrap_(wrap) {}

    std::wstring& out() { return out_; }
    std::wstring take() { return std::move(out_); }

    void real(double x, RealDigits digits)
    {
        scratch_.clear();
        if (digits == RealDigits::Exact)
            appendExact(scratch_, x);
        else
            appendGeneral(scratch_, x, 6);
        out_.append(scratch_.begin(), scratch_.end());
    }

    void reals(const double* v, int n, RealDigits digits)
    {
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                out_ += L' ';
            real(v[i], digits);
        }
    }

    // The separator after every item but the last, then the line break of
    // the wrapped form when the line has grown beyond the limit.
    void endItem(const wchar_t* separator, bool last)
    {
        if (last)
            return;
        out_ += separator;
        if (wrap_ && static_cast<int64_t>(out_.size() - lineStart_) > wrap_->maxLineLength) {
            out_ += L'\n';
            out_ += wrap_->indent;
            lineStart_ = out_.size();
        }
    }

  private:
    const LineWrap* wrap_;
    std::wstring out_;
    std::string scratch_;
    size_t lineStart_ = 0;
};

// Writes every item of a list with write (writer, item), tuples parted by
// ", " and scalars by " ".
template <class List, class Write>
std::wstring writeList(const List& list, const LineWrap* wrap, const wchar_t* separator, Write write)
{
    TextWriter w(wrap);
    const int n = list.count();
    for (int i = 0; i < n; ++i) {
        write(w, list.get(i));
        w.endItem(separator, i == n - 1);
    }
    return w.take();
}

void writeColor3F(TextWriter& w, const Color3F& c)
{
    const double v[3] = {c.r, c.g, c.b};
    w.reals(v, 3, RealDigits::Six);
}

void writeColor4F(TextWriter& w, const Color4F& c)
{
    const double v[4] = {c.r, c.g, c.b, c.a};
    w.reals(v, 4, RealDigits::Six);
}

void writeRotation(TextWriter& w, const Rotation3D& r)
{
    const double v[4] = {r.axis.x, r.axis.y, r.axis.z, r.angle};
    w.reals(v, 4, RealDigits::Six);
}

void writePoint2D(TextWriter& w, const Point2D& p, RealDigits digits)
{
    const double v[2] = {p.x, p.y};
    w.reals(v, 2, digits);
}

void writePoint3D(TextWriter& w, const Point3D& p, RealDigits digits)
{
    const double v[3] = {p.x, p.y, p.z};
    w.reals(v, 3, digits);
}

void writePoint4D(TextWriter& w, const Point4D& p, RealDigits digits)
{
    const double v[4] = {p.x, p.y, p.z, p.w};
    w.reals(v, 4, digits);
}

// The wrapped form of one matrix: "( a, b : c, d )".
void writeMatrixRows(TextWriter& w, const double* m, int size, RealDigits digits)
{
    std::wstring& out = w.out();
    out += L"( ";
    for (int row = 0; row < size; ++row) {
        if (row > 0)
            out += L" : ";
        for (int col = 0; col < size; ++col) {
            if (col > 0)
                out += L", ";
            w.real(m[row * size + col], digits);
        }
    }
    out += L" )";
}

template <class Write> std::wstring writeItem(Write write)
{
    TextWriter w;
    write(w);
    return w.take();
}

} // namespace

void appendReal(std::wstring& out, double x, RealDigits digits)
{
    std::string narrow;
    if (digits == RealDigits::Exact)
        appendExact(narrow, x);
    else
        appendGeneral(narrow, x, 6);
    out.append(narrow.begin(), narrow.end());
}

std::wstring realToText(double x, RealDigits digits)
{
    std::wstring out;
    appendReal(out, x, digits);
    return out;
}

std::wstring formatColor3F(const Color3F& c)
{
    return writeItem([&](TextWriter& w) { writeColor3F(w, c); });
}

std::wstring formatColor4F(const Color4F& c)
{
    return writeItem([&](TextWriter& w) { writeColor4F(w, c); });
}

std::wstring formatRotation(const Rotation3D& r)
{
    return writeItem([&](TextWriter& w) { writeRotation(w, r); });
}

std::wstring formatPoint2D(const Point2D& p, RealDigits digits)
{
    return writeItem([&](TextWriter& w) { writePoint2D(w, p, digits); });
}

std::wstring formatPoint3D(const Point3D& p, RealDigits digits)
{
    return writeItem([&](TextWriter& w) { writePoint3D(w, p, digits); });
}

std::wstring formatPoint4D(const Point4D& p, RealDigits digits)
{
    return writeItem([&](TextWriter& w) { writePoint4D(w, p, digits); });
}

std::wstring formatMatrix3D(const Matrix3D& m, RealDigits digits)
{
    return writeItem([&](TextWriter& w) { w.reals(m.m, 9, digits); });
}

std::wstring formatMatrix4D(const Matrix4D& m, RealDigits digits)
{
    return writeItem([&](TextWriter& w) { w.reals(m.m, 16, digits); });
}

std::wstring formatRect2D(const Rect2D& r)
{
    return writeItem([&](TextWriter& w) { w.reals(r.v, 4, RealDigits::Six); });
}

std::wstring formatRect2I(const Rect2I& r)
{
    std::wstring out;
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            out += L' ';
        out += intToText(r.v[i]);
    }
    return out;
}

std::wstring formatBoolList(const BoolList& list, const LineWrap* wrap)
{
    return writeList(list, wrap, L" ", [](TextWriter& w, bool b) { w.out() += b ? L"true" : L"false"; });
}

std::wstring formatDoubleList(const DoubleList& list, RealDigits digits, const LineWrap* wrap)
{
    return writeList(list, wrap, L" ", [digits](TextWriter& w, double d) { w.real(d, digits); });
}

std::wstring formatLongList(const LongList& list, const LineWrap* wrap)
{
    return writeList(list, wrap, L" ", [](TextWriter& w, int32_t i) {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, i);
        w.out().append(buf, r.ptr);
    });
}

std::wstring formatColor3FList(const Color3FList& list, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ", writeColor3F);
}

std::wstring formatColor4FList(const Color4FList& list, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ", writeColor4F);
}

std::wstring formatRotationList(const Rotation3DList& list, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ", writeRotation);
}

std::wstring formatPoint2DList(const Point2DList& list, RealDigits digits, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ",
                     [digits](TextWriter& w, const Point2D& p) { writePoint2D(w, p, digits); });
}

std::wstring formatPoint3DList(const Point3DList& list, RealDigits digits, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ",
                     [digits](TextWriter& w, const Point3D& p) { writePoint3D(w, p, digits); });
}

std::wstring formatPoint4DList(const Point4DList& list, RealDigits digits, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ",
                     [digits](TextWriter& w, const Point4D& p) { writePoint4D(w, p, digits); });
}

std::wstring formatMatrix3DList(const Matrix3DList& list, RealDigits digits, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ", [digits, wrap](TextWriter& w, const Matrix3D& m) {
        if (wrap)
            writeMatrixRows(w, m.m, 3, digits);
        else
            w.reals(m.m, 9, digits);
    });
}

std::wstring formatMatrix4DList(const Matrix4DList& list, RealDigits digits, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ", [digits, wrap](TextWriter& w, const Matrix4D& m) {
        if (wrap)
            writeMatrixRows(w, m.m, 4, digits);
        else
            w.reals(m.m, 16, digits);
    });
}

std::wstring Length::toText() const
{
    static const wchar_t* const kSuffixes[] = {L"",   L"",   L"%",  L"em", L"ex", L"px",
                                               L"cm", L"mm", L"in", L"pt", L"pc"};
    std::wstring out = doubleToText(value);
    if (unit >= 0 && unit <= kUnitPc)
        out += kSuffixes[unit];
    return out;
}

std::wstring formatLengthList(const LengthList& list, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ", [](TextWriter& w, const Length& l) { w.out() += l.toText(); });
}

std::wstring formatColor3IList(const Color3IList& list, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ", [](TextWriter& w, const Color3I& c) { w.out() += c.toText(); });
}

std::wstring formatNColor3IList(const NColor3IList& list, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ", [](TextWriter& w, const NColor3I& c) { w.out() += c.toText(); });
}

} // namespace qwk
