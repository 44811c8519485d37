/*
 * Turns typed values, tuples and lists into text that the readers can take apart again. An item is
 * spread into doubles by its trait, and a TextWriter formats these one by one and appends them to
 * a single wide string. Lists run through writeList, which follows each item with a separator and,
 * when a LineWrap is given, a possible line break. formatItems reaches the same form from a
 * GenValue, taking arity and digits from the type's row. The other functions mostly choose a
 * trait, a separator and the digits.
 */
#include "docmodel/ValueTextWrite.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/ValueRecordLists.h"
#include "base/ValueRecords.h"
#include "docmodel/ItemNumbers.h"
#include "docmodel/ValueKinds.h"

#include <cstdint>

namespace qwk {

namespace {

// Numbers are formatted as narrow text into one reused scratch buffer and
// appended to the wide text, so a long list allocates only as its text grows.
class TextWriter {
  public:
    // Only the pointer is kept, so the LineWrap must outlive the writer. Null means that no line
    // break is ever added.
    explicit TextWriter(const LineWrap* wrap = nullptr) : wrap_(wrap) {}

    // For items that already are wide text, such as a length. Appending here is fine for the
    // wrapping, since endItem measures the line from the size of the text.
    std::wstring& out() { return out_; }
    // Moves the text out, so this is the last call on a writer.
    std::wstring take() { return std::move(out_); }

    void real(double x, RealDigits digits)
    {
        // formatReal returns the end of what it wrote, which marks the range to append, so no
        // terminating zero is needed. kRealRoom must cover the longest text it can write.
        char text[kRealRoom];
        appendNarrow(text, formatReal(text, x, digits));
    }

    // Widened by hand: appending a range of another character type builds a
    // temporary string on every call.
    void appendNarrow(const char* first, const char* last)
    {
        // The cast to unsigned char keeps a char above 127 from being widened as a negative
        // number.
        for (; first < last; ++first)
            out_.push_back(static_cast<unsigned char>(*first));
    }

    // Blanks stand only between the numbers, so endItem can put its separator straight after the
    // last one.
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
        // With a limit of 10 and items like "1 0 0", the line holds 7 characters after the first
        // item and its ", " and 14 after the second, so the break follows the second. A line can
        // therefore pass the limit, but an item is never cut. lineStart_ is set behind the indent,
        // which does not count towards the length.
        if (wrap_ && static_cast<int64_t>(out_.size() - lineStart_) > wrap_->maxLineLength) {
            out_ += L'\n';
            out_ += wrap_->indent;
            lineStart_ = out_.size();
        }
    }

  private:
    const LineWrap* wrap_;
    std::wstring out_;
    size_t lineStart_ = 0;
};

// Writes every item of a list with write (writer, item), tuples parted by
// ", " and scalars by " ".
template <class List, class Write>
std::wstring writeList(const List& list, const LineWrap* wrap, const wchar_t* separator, Write write)
{
    // An empty list gives an empty text, and a list of one item has no separator, because its only
    // item is also the last.
    TextWriter w(wrap);
    const int n = list.count();
    for (int i = 0; i < n; ++i) {
        write(w, list.get(i));
        w.endItem(separator, i == n - 1);
    }
    return w.take();
}

// The numbers of one item of the trait, joined by single blanks.
template <class T> void writeItemNumbers(TextWriter& w, const typename T::Item& item, RealDigits digits)
{
    // The reverse of the trait's make in the readers: numbers fills all kArity places, which are
    // not set beforehand.
    double v[T::kArity];
    T::numbers(item, v);
    w.reals(v, T::kArity, digits);
}

template <class T> std::wstring formatItem(const typename T::Item& item, RealDigits digits)
{
    TextWriter w;
    writeItemNumbers<T>(w, item, digits);
    return w.take();
}

// Tuples parted by ", ", single numbers by " ".
template <class T> constexpr const wchar_t* itemSeparator()
{
    // A list of points reads "1 2 3, 4 5 6", a list of doubles "1 2 3". formatItems applies the
    // same rule to the row's arity, so the two must change together.
    return T::kArity > 1 ? L", " : L" ";
}

template <class T>
std::wstring formatItemList(const typename T::List& list, RealDigits digits, const LineWrap* wrap)
{
    return writeList(list, wrap, itemSeparator<T>(), [digits](TextWriter& w, const typename T::Item& item) {
        writeItemNumbers<T>(w, item, digits);
    });
}

} // namespace

std::wstring formatColor3F(const Color3F& c)
{
    // Six digits may not give back the same float; the exact text of a colour comes from
    // formatItems with saved set.
    return formatItem<items::Color3Item>(c, RealDigits::Six);
}

std::wstring formatColor4F(const Color4F& c)
{
    return formatItem<items::Color4Item>(c, RealDigits::Six);
}

std::wstring formatRotation(const Rotation3D& r)
{
    return formatItem<items::RotationItem>(r, RealDigits::Six);
}

std::wstring formatPoint2D(const Point2D& p, RealDigits digits)
{
    return formatItem<items::Vec2Item>(p, digits);
}

std::wstring formatPoint3D(const Point3D& p, RealDigits digits)
{
    return formatItem<items::Vec3Item>(p, digits);
}

std::wstring formatPoint4D(const Point4D& p, RealDigits digits)
{
    return formatItem<items::Vec4Item>(p, digits);
}

std::wstring formatMatrix3D(const Matrix3D& m, RealDigits digits)
{
    return formatItem<items::Matrix3Item>(m, digits);
}

std::wstring formatMatrix4D(const Matrix4D& m, RealDigits digits)
{
    return formatItem<items::Matrix4Item>(m, digits);
}

std::wstring formatItems(const GenValue& value, const LineWrap* wrap, bool saved)
{
    const ValueKind& kind = valueKind(value.type());
    // For 1/3 in an SFVec3f the row's six digits give "0.333333", while the saved form gives
    // "0.3333333333333333", which reads back to the same double.
    const RealDigits digits = saved ? savedDigits(kind) : kind.digits;
    TextWriter w(wrap);
    const wchar_t* separator = kind.arity > 1 ? L", " : L" ";
    // The lambda gets the item's index, the number of items and the item's numbers, and reads
    // kind.arity of them. The locals it captures by reference are used only during this call.
    items::forEachItem(value, [&](int i, int n, const double* numbers) {
        w.reals(numbers, kind.arity, digits);
        w.endItem(separator, i == n - 1);
    });
    return w.take();
}

std::wstring formatRect2D(const Rect2D& r)
{
    TextWriter w;
    // Four numbers parted by blanks, the form parseRect2D reads.
    w.reals(r.v, 4, RealDigits::Six);
    return w.take();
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
    // Writes the exact lower-case words, since parseBoolList takes any word other than "true" as
    // false.
    return writeList(list, wrap, L" ", [](TextWriter& w, bool b) { w.out() += b ? L"true" : L"false"; });
}

std::wstring formatDoubleList(const DoubleList& list, RealDigits digits, const LineWrap* wrap)
{
    return formatItemList<items::RealItem>(list, digits, wrap);
}

std::wstring formatLongList(const LongList& list, const LineWrap* wrap)
{
    return writeList(list, wrap, L" ", [](TextWriter& w, int32_t i) {
        // kInt32Room must hold the longest value, "-2147483648" with its 11 characters.
        char buf[kInt32Room];
        w.appendNarrow(buf, formatInt32(buf, i));
    });
}

std::wstring formatColor3FList(const Color3FList& list, const LineWrap* wrap)
{
    return formatItemList<items::Color3Item>(list, RealDigits::Six, wrap);
}

std::wstring formatColor4FList(const Color4FList& list, const LineWrap* wrap)
{
    return formatItemList<items::Color4Item>(list, RealDigits::Six, wrap);
}

std::wstring formatRotationList(const Rotation3DList& list, const LineWrap* wrap)
{
    return formatItemList<items::RotationItem>(list, RealDigits::Six, wrap);
}

std::wstring formatPoint2DList(const Point2DList& list, RealDigits digits, const LineWrap* wrap)
{
    return formatItemList<items::Vec2Item>(list, digits, wrap);
}

std::wstring formatPoint3DList(const Point3DList& list, RealDigits digits, const LineWrap* wrap)
{
    return formatItemList<items::Vec3Item>(list, digits, wrap);
}

std::wstring formatPoint4DList(const Point4DList& list, RealDigits digits, const LineWrap* wrap)
{
    return formatItemList<items::Vec4Item>(list, digits, wrap);
}

std::wstring formatMatrix3DList(const Matrix3DList& list, RealDigits digits, const LineWrap* wrap)
{
    return formatItemList<items::Matrix3Item>(list, digits, wrap);
}

std::wstring formatMatrix4DList(const Matrix4DList& list, RealDigits digits, const LineWrap* wrap)
{
    return formatItemList<items::Matrix4Item>(list, digits, wrap);
}

std::wstring Length::toText() const
{
    // Indexed by the unit's number, so the entries must stand in the order of the unit constants.
    // A constant inserted among them would shift every later suffix.
    static const wchar_t* const kSuffixes[] = {L"",   L"",   L"%",  L"em", L"ex", L"px",
                                               L"cm", L"mm", L"in", L"pt", L"pc"};
    std::wstring out = doubleToText(value);
    // A unit outside the table writes the bare number. A unit added behind kUnitPc needs both a
    // table entry and a new upper bound here.
    if (unit >= 0 && unit <= kUnitPc)
        out += kSuffixes[unit];
    return out;
}

std::wstring formatLengthList(const LengthList& list, const LineWrap* wrap)
{
    // Lengths are parted by a comma although each holds one number: parseLengthList cuts at commas
    // alone, and "10px 20px" would reach it as a single piece.
    return writeList(list, wrap, L", ", [](TextWriter& w, const Length& l) { w.out() += l.toText(); });
}

std::wstring formatColor3IList(const Color3IList& list, const LineWrap* wrap)
{
    // Comma-parted for the same reason, as the colour list readers use the same cutting.
    return writeList(list, wrap, L", ", [](TextWriter& w, const Color3I& c) { w.out() += c.toText(); });
}

std::wstring formatNColor3IList(const NColor3IList& list, const LineWrap* wrap)
{
    return writeList(list, wrap, L", ", [](TextWriter& w, const NColor3I& c) { w.out() += c.toText(); });
}

} // namespace qwk
