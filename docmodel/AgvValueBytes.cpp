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

namespace qwk {

namespace {

// The separators of every value text (kValueSeparators): comma, blank, carriage
// return and line feed.
bool isSeparator(char c)
{
    return c == ',' || c == ' ' || c == '\r' || c == '\n';
}

// Calls f (begin, end) for every maximal run of non-separator bytes.
template <class F> void forEachWord(const char* p, const char* end, F f)
{
    while (p < end) {
        while (p < end && isSeparator(*p))
            ++p;
        const char* word = p;
        while (p < end && !isSeparator(*p))
            ++p;
        if (p > word)
            f(word, p);
    }
}

size_t countWords(const char* p, const char* end)
{
    size_t n = 0;
    forEachWord(p, end, [&n](const char*, const char*) { ++n; });
    return n;
}

// One item of the trait per arity numbers from the start, a partial item at the end
// dropped; the list is sized once from the count of words.
template <class T> void fillGroups(typename T::List& list, const char* text, const char* end)
{
    const size_t items = countWords(text, end) / T::kArity;
    list.clear();
    list.setCapacity(static_cast<int>(items) * T::List::kItemSize, true);
    double v[T::kArity];
    int k = 0;
    size_t made = 0;
    forEachWord(text, end, [&](const char* b, const char* e) {
        if (made == items)
            return;
        scanReal(b, e, v[k]);
        v[k] = items::finite(v[k]);
        if (++k == T::kArity) {
            list.add(T::make(v));
            k = 0;
            ++made;
        }
    });
}

void fillLongs(LongList& list, const char* text, const char* end)
{
    const size_t items = countWords(text, end);
    list.clear();
    list.setCapacity(static_cast<int>(items) * LongList::kItemSize, true);
    forEachWord(text, end, [&](const char* b, const char* e) {
        int32_t v;
        scanInt(b, e, v);
        list.add(v);
    });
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
    forEachWord(text, end, [&](const char* b, const char* e) {
        if (n == static_cast<size_t>(kind.arity))
            return;
        scanReal(b, e, v[n]);
        v[n] = items::finite(v[n]);
        ++n;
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
