#include "docmodel/AgvValueBytes.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/ValueRecordLists.h"
#include "docmodel/GenValue.h"
#include "docmodel/ItemNumbers.h"
#include "docmodel/ValueKinds.h"
#include "docmodel/ValueTextRead.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace qwk {

namespace {

// The separators of every value text (kValueSeparators): comma, blank, carriage
// return and line feed.
bool isSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\r' || c == '\n';
}

// White space that scanReal skips before a number but that parts no words.
bool isInnerSpace(char c)
{
    return c == '\t' || c == '\v' || c == '\f';
}

const char* skipWord(const char* p, const char* end)
{
    while (p < end && !isSeparator(*p))
        ++p;
    return p;
}

// Calls f (number) for every maximal run of non-separator bytes (every word) with
// the number the scan (scanReal, scanInt) gives for the word alone: the longest
// number the word begins with, 0 without one; stops when f returns false. The
// number is scanned straight from the text and the word's end looked for only
// past what the scan took: a scan takes no separator, so it stays within its
// word, unless the word begins with white space that is no separator. Such a
// word is cut first.
template <class N, class F>
void forEachWordNumber(const char* p, const char* end, const char* (*scan)(const char*, const char*, N&), F f)
{
    for (;;) {
        while (p < end && isSeparator(*p))
            ++p;
        if (p == end)
            return;
        N number;
        if (isInnerSpace(*p)) {
            const char* word = p;
            p = skipWord(p, end);
            scan(word, p, number);
        } else {
            p = scan(p, end, number);
            if (p < end && !isSeparator(*p))
                p = skipWord(p, end);
        }
        if (!f(number))
            return;
    }
}

// The numbers of one text, gathered before the value is sized: the room is kept
// from read to read, unless a large list made it large.
template <class N> class NumberScratch {
  public:
    NumberScratch() : numbers_(room()) { numbers_.clear(); }
    ~NumberScratch()
    {
        constexpr size_t kKept = size_t(1) << 16;
        if (numbers_.capacity() > kKept)
            std::vector<N>().swap(numbers_);
    }
    NumberScratch(const NumberScratch&) = delete;
    NumberScratch& operator=(const NumberScratch&) = delete;
    std::vector<N>& numbers() { return numbers_; }

  private:
    static std::vector<N>& room()
    {
        thread_local std::vector<N> numbers;
        return numbers;
    }
    std::vector<N>& numbers_;
};

// One item of the trait per arity numbers from the start, a partial item at the end
// dropped; the list is sized once, to exactly its items.
template <class T> void fillGroups(typename T::List& list, const char* text, const char* end)
{
    NumberScratch<double> scratch;
    std::vector<double>& v = scratch.numbers();
    forEachWordNumber<double>(text, end, &scanReal, [&v](double x) {
        v.push_back(items::finite(x));
        return true;
    });
    const size_t items = v.size() / T::kArity;
    list.clear();
    list.setCapacity(static_cast<int>(items) * T::List::kItemSize, true);
    items::fillList<T>(list, v.data(), v.size());
}

void fillLongs(LongList& list, const char* text, const char* end)
{
    NumberScratch<int32_t> scratch;
    std::vector<int32_t>& v = scratch.numbers();
    forEachWordNumber<int32_t>(text, end, &scanInt, [&v](int32_t i) {
        v.push_back(i);
        return true;
    });
    list.clear();
    list.setCapacity(static_cast<int>(v.size()) * LongList::kItemSize, true);
    list.addValues(static_cast<int>(v.size()), v.data());
}

// The wrapped text form of a list straight into XML attribute text: items parted by
// the separator, and after an item that leaves the line longer than the limit a line
// break (written "&#10;") and the indent, unless it was the last item.
class WrappedAttrText {
  public:
    WrappedAttrText(std::string& out, const std::string& indent, int maxLineLength)
        : out_(out), indent_(indent), maxLineLength_(maxLineLength), lineStart_(out.size())
    {
    }

    // Six significant digits, or as many as reading the number back exactly needs.
    void reals(const double* v, int n, bool exact)
    {
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                out_ += ' ';
            if (exact)
                appendExact(out_, v[i]);
            else
                appendGeneral6(out_, v[i]);
        }
    }

    void integer(int32_t i)
    {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, i);
        out_.append(buf, r.ptr);
    }

    void endItem(const char* separator, bool last)
    {
        if (last)
            return;
        out_ += separator;
        if (static_cast<int64_t>(out_.size() - lineStart_) > maxLineLength_) {
            out_ += "&#10;";
            out_ += indent_;
            lineStart_ = out_.size();
        }
    }

  private:
    std::string& out_;
    const std::string& indent_;
    int maxLineLength_;
    size_t lineStart_;
};

// The number lists served: integers and the shapes of up to four reals.
bool servedShape(ItemShape shape)
{
    switch (shape) {
    case ItemShape::Int32:
    case ItemShape::Real:
    case ItemShape::Vec2:
    case ItemShape::Vec3:
    case ItemShape::Color3:
    case ItemShape::Color4:
    case ItemShape::Rotation:
        return true;
    default:
        return false;
    }
}

} // namespace

bool readsFromBytes(int type)
{
    const ValueKind& kind = valueKind(type);
    return kind.isList && servedShape(kind.shape);
}

bool setValueFromBytes(GenValue& value, const char* text, size_t length)
{
    if (!readsFromBytes(value.type()))
        return false;
    const char* end = text + length;
    if (value.type() == kTypeMFInt32) {
        fillLongs(*value.getLongList(), text, end);
        return true;
    }
    return items::withRealItem(valueKind(value.type()).shape, [&](auto trait) {
        using T = decltype(trait);
        fillGroups<T>(*T::list(value), text, end);
    });
}

bool readsItemFromBytes(int type)
{
    const ValueKind& kind = valueKind(type);
    return !kind.isList && kind.shape != ItemShape::Int32 && servedShape(kind.shape);
}

bool setItemFromBytes(GenValue& value, const char* text, size_t length)
{
    const ValueKind& kind = valueKind(value.type());
    if (!readsItemFromBytes(value.type()))
        return false;
    const char* end = text + length;
    if (kind.shape == ItemShape::Real) {
        value.setDouble(parseDouble(text, length));
        return true;
    }
    double v[4];
    size_t n = 0;
    forEachWordNumber<double>(text, end, &scanReal, [&](double x) {
        v[n++] = items::finite(x);
        return n < static_cast<size_t>(kind.arity);
    });
    items::setFromNumbers(value, v, n);
    return true;
}

} // namespace qwk

namespace qwk {

bool writesAttrBytes(int type)
{
    return servedShape(valueKind(type).shape);
}

bool appendWrappedAttrText(std::string& out, const GenValue& value, const std::string& indent,
                           int maxLineLength)
{
    if (!writesAttrBytes(value.type()))
        return false;
    WrappedAttrText w(out, indent, maxLineLength);
    if (value.type() == kTypeSFInt32) {
        w.integer(value.getInt());
        return true;
    }
    if (value.type() == kTypeMFInt32) {
        const LongList* list = value.getLongList();
        const int n = list ? list->count() : 0;
        for (int i = 0; i < n; ++i) {
            w.integer(list->get(i));
            w.endItem(" ", i == n - 1);
        }
        return n > 0;
    }
    // Tuples parted by ", ", single numbers by " ", with the kind's digits.
    const ValueKind& kind = valueKind(value.type());
    const bool exact = kind.digits == RealDigits::Exact;
    const char* separator = kind.arity > 1 ? ", " : " ";
    bool any = false;
    items::forEachItem(value, [&](int i, int n, const double* numbers) {
        w.reals(numbers, kind.arity, exact);
        w.endItem(separator, i == n - 1);
        any = true;
    });
    return any;
}

} // namespace qwk
