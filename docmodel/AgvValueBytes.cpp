#include "docmodel/AgvValueBytes.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/NumberScan.h"
#include "base/NumberText.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/ValueRecordLists.h"
#include "docmodel/GenValue.h"
#include "docmodel/ItemNumbers.h"
#include "docmodel/ValueKinds.h"
#include "docmodel/ValueTextRead.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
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

// Past the separators from p on. Blanks, most of them the indentation of
// wrapped lines, are passed eight at a time where eight bytes remain.
const char* skipSeparators(const char* p, const char* end)
{
    constexpr uint64_t kBlanks = 0x2020202020202020ull;
    while (p < end) {
        if (*p == ' ' && end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap64(word);
            // The first byte that is no blank ends the run (it is at least one byte on).
            const uint64_t other = word ^ kBlanks;
            if (other == 0) {
                p += 8;
                continue;
            }
            p += std::countr_zero(other) / 8;
        }
        if (!isSeparator(*p))
            return p;
        ++p;
    }
    return p;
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
template <class N, class Scan, class F> void forEachWordNumber(const char* p, const char* end, Scan scan, F f)
{
    for (;;) {
        p = skipSeparators(p, end);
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

// scanReal and scanInt, compiled into the loops that read lists.
struct ScanReal {
    const char* operator()(const char* begin, const char* end, double& value) const
    {
        return numberscan::scanRealT(begin, end, value);
    }
};
struct ScanInt {
    const char* operator()(const char* begin, const char* end, int32_t& value) const
    {
        return numberscan::scanIntT(begin, end, value);
    }
};

size_t countWords(const char* p, const char* end)
{
    size_t n = 0;
    bool inWord = false;
    for (; p < end; ++p) {
        const bool separator = isSeparator(*p);
        n += !separator && !inWord ? 1 : 0;
        inWord = !separator;
    }
    return n;
}

// The numbers of a text are gathered before they are stored, at most
// kChunkNumbers at a time (a whole number of items of every arity). A text that
// can hold more words than that has them counted first, so that its list is
// sized once however many chunks it takes; a shorter one's list is sized by its
// only chunk.
constexpr size_t kChunkNumbers = 12 * 4096;
constexpr ptrdiff_t kTextOfOneChunk = 2 * kChunkNumbers - 1;

// The gathered numbers' room, kept from text to text: it grows, up to kChunkNumbers, only
// as far as the texts read have needed. Its place and fill are kept in locals of the
// reading loop, out of reach of the number scans it calls, so that adding a number is a
// store, not a reload of the room.
template <class N> class ChunkRoom {
  public:
    ChunkRoom() : room_(storage()), data_(room_.data()), capacity_(room_.size()) {}

    // True when the room is full after the number.
    bool add(N x)
    {
        if (count_ == capacity_)
            grow();
        data_[count_++] = x;
        return count_ == kChunkNumbers;
    }
    const N* data() const { return data_; }
    size_t size() const { return count_; }
    void clear() { count_ = 0; }

  private:
    static std::vector<N>& storage()
    {
        thread_local std::vector<N> numbers;
        return numbers;
    }
    void grow()
    {
        room_.resize(std::min(kChunkNumbers, std::max<size_t>(64, 2 * capacity_)));
        data_ = room_.data();
        capacity_ = room_.size();
    }

    std::vector<N>& room_;
    N* data_;
    size_t capacity_;
    size_t count_ = 0;
};

// Appends one item of the trait per arity numbers (a partial item at the end dropped).
template <class T> void appendItems(typename T::List& list, const ChunkRoom<double>& v)
{
    items::appendItems<T>(list, v.data(), v.size() - v.size() % T::kArity);
}

// One item of the trait per arity numbers from the start, a partial item at the end
// dropped; the list is sized once, to exactly its items.
template <class T> void fillGroups(typename T::List& list, const char* text, const char* end)
{
    list.clear();
    if (end - text > kTextOfOneChunk)
        list.setCapacity(static_cast<int>(countWords(text, end) / T::kArity) * T::List::kItemSize, true);
    else
        list.setCapacity(0, false);
    ChunkRoom<double> v;
    forEachWordNumber<double>(text, end, ScanReal{}, [&](double x) {
        if (v.add(items::finite(x))) {
            appendItems<T>(list, v);
            v.clear();
        }
        return true;
    });
    appendItems<T>(list, v);
}

void fillLongs(LongList& list, const char* text, const char* end)
{
    list.clear();
    if (end - text > kTextOfOneChunk)
        list.setCapacity(static_cast<int>(countWords(text, end)) * LongList::kItemSize, true);
    else
        list.setCapacity(0, false);
    ChunkRoom<int32_t> v;
    auto append = [&] {
        const int needed = list.size() + static_cast<int>(v.size()) * LongList::kItemSize;
        if (list.capacity() < needed)
            list.setCapacity(needed, true);
        list.addValues(static_cast<int>(v.size()), v.data());
        v.clear();
    };
    forEachWordNumber<int32_t>(text, end, ScanInt{}, [&](int32_t i) {
        if (v.add(i))
            append();
        return true;
    });
    append();
}

// The wrapped text form of a list straight into XML attribute text: items parted by
// the separator, and after an item that leaves the line longer than the limit a line
// break (written "&#10;") and the indent, unless it was the last item. The text is
// gathered in a small buffer and appended to out a buffer at a time (finish appends
// the rest), as a number is only a few bytes.
class WrappedAttrText {
  public:
    WrappedAttrText(std::string& out, const std::string& indent, int maxLineLength)
        : out_(out), indent_(indent), maxLineLength_(maxLineLength), lineStart_(out.size())
    {
    }

    void reals(const double* v, int n, RealDigits digits)
    {
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                put(" ", 1);
            char* first = room(kRealRoom);
            used_ = static_cast<size_t>(formatReal(first, v[i], digits) - buffer_);
        }
    }

    void integer(int32_t i)
    {
        char* first = room(kInt32Room);
        used_ = static_cast<size_t>(formatInt32(first, i) - buffer_);
    }

    void endItem(std::string_view separator, bool last)
    {
        if (last)
            return;
        put(separator.data(), separator.size());
        if (static_cast<int64_t>(out_.size() + used_ - lineStart_) > maxLineLength_) {
            put("&#10;", 5);
            put(indent_.data(), indent_.size());
            lineStart_ = out_.size() + used_;
        }
    }

    // The gathered text appended to out.
    void finish()
    {
        out_.append(buffer_, used_);
        used_ = 0;
    }

  private:
    // Room for n more bytes (n at most the buffer's size) in the buffer.
    char* room(size_t n)
    {
        if (used_ + n > sizeof buffer_)
            finish();
        return buffer_ + used_;
    }

    void put(const char* text, size_t n)
    {
        if (n > sizeof buffer_) {
            finish();
            out_.append(text, n);
            return;
        }
        std::memcpy(room(n), text, n);
        used_ += n;
    }

    std::string& out_;
    const std::string& indent_;
    int maxLineLength_;
    size_t lineStart_;
    char buffer_[512];
    size_t used_ = 0;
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
    forEachWordNumber<double>(text, end, ScanReal{}, [&](double x) {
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
        w.finish();
        return true;
    }
    if (value.type() == kTypeMFInt32) {
        const LongList* list = value.getLongList();
        const int n = list ? list->count() : 0;
        for (int i = 0; i < n; ++i) {
            w.integer(list->get(i));
            w.endItem(" ", i == n - 1);
        }
        w.finish();
        return n > 0;
    }
    // Tuples parted by ", ", single numbers by " ", with every digit the value holds.
    const ValueKind& kind = valueKind(value.type());
    const RealDigits digits = savedDigits(kind);
    const std::string_view separator = kind.arity > 1 ? ", " : " ";
    bool any = false;
    items::forEachItem(value, [&](int i, int n, const double* numbers) {
        w.reals(numbers, kind.arity, digits);
        w.endItem(separator, i == n - 1);
        any = true;
    });
    w.finish();
    return any;
}

} // namespace qwk
