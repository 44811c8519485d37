// The binary value record: a 16-bit length (0xFFFF, then a 32-bit one, for
// records longer than 0xFFFE bytes) and the stored bytes, strings as UTF-16LE.
#include "docmodel/GenValue.h"

#include "base/BinFile.h"
#include "base/CharArray.h"
#include "base/GStringList.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GString.h"
#include "docmodel/GenValueStorage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qwk {

namespace {

using valuestore::codeRow;
using valuestore::CodeRow;
using valuestore::Store;
using valuestore::storeOf;
using valuestore::zeroGaps;

// Records up to this many bytes are written together with their length.
constexpr int64_t kShortRecord = 254;

// ---- Strings at the record boundary: the storage holds the UTF-8 bytes of
// the text model one per 16-bit unit, the record holds UTF-16LE.

void putUnit(std::vector<unsigned char>& out, uint32_t unit)
{
    out.push_back(static_cast<unsigned char>(unit));
    out.push_back(static_cast<unsigned char>(unit >> 8));
}

uint32_t unitAt(const unsigned char* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}

// The text model's form of unitCount UTF-16LE units; a surrogate without its
// partner becomes U+FFFD.
std::wstring fromUtf16(const unsigned char* p, int unitCount)
{
    std::string utf8;
    appendUtf16AsUtf8(p, static_cast<size_t>(unitCount), false, utf8);
    return toWide(utf8);
}

int32_t int32At(const unsigned char* p)
{
    return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                (uint32_t{p[3]} << 24));
}

void putInt32(std::vector<unsigned char>& out, size_t at, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    out[at] = static_cast<unsigned char>(v);
    out[at + 1] = static_cast<unsigned char>(v >> 8);
    out[at + 2] = static_cast<unsigned char>(v >> 16);
    out[at + 3] = static_cast<unsigned char>(v >> 24);
}

// Whether a string's record and its stored bytes are the same bytes: every unit but the
// final 0 one is a character below 0x80, which is one UTF-16 unit of the same value and
// one stored unit of the same value. Both ways, such bytes are copied as they stand.
bool recordIsStoredBytes(const unsigned char* p, int size)
{
    if (size < 2 || size % 2 != 0)
        return false;
    unsigned char outside = p[size - 2] | p[size - 1];
    for (int i = 0; i + 2 < size; i += 2)
        outside |= static_cast<unsigned char>((p[i] & 0x80) | p[i + 1]);
    return outside == 0;
}

bool recordIsStoredBytes(const GString& s)
{
    return recordIsStoredBytes(s.data(), s.size());
}

std::vector<unsigned char> stringRecord(const GString& s)
{
    // The whole stored text but its final 0 unit, so that inner 0 units survive too.
    const int units = s.size() / 2;
    std::wstring text;
    text.reserve(static_cast<size_t>(units));
    for (int i = 0; i + 1 < units; ++i)
        text += static_cast<wchar_t>(unitAt(s.data() + 2 * i));
    std::vector<unsigned char> out;
    out.reserve(static_cast<size_t>(s.size()));
    appendTextAsUtf16Le(text, out);
    putUnit(out, 0);
    return out;
}

std::vector<unsigned char> stringListRecord(const GStringList& list)
{
    const int n = list.count();
    std::vector<unsigned char> out(4 + 4 * static_cast<size_t>(n));
    out.reserve(static_cast<size_t>(list.size()));
    putInt32(out, 0, n);
    for (int i = 0; i < n; ++i) {
        putInt32(out, 4 + 4 * static_cast<size_t>(i), static_cast<int32_t>(out.size()));
        appendTextAsUtf16Le(list.get(i), out);
        putUnit(out, 0);
    }
    return out;
}

// A whole string of 16-bit units whose last unit is 0.
bool readStringRecord(const CharArray& bytes, std::wstring& out)
{
    const int n = bytes.size();
    if (n < 2 || n % 2 != 0 || unitAt(bytes.data() + n - 2) != 0)
        return false;
    out = fromUtf16(bytes.data(), n / 2 - 1);
    return true;
}

// Count, offsets and each string's 0 unit must lie inside the bytes; the
// strings are then unpacked and packed again in the storage's form.
bool readStringListRecord(const CharArray& bytes, StringList& out)
{
    const int n = bytes.size();
    const unsigned char* p = bytes.data();
    if (n < 4)
        return false;
    const int32_t count = int32At(p);
    if (count < 0 || 4 + 4 * int64_t{count} > n)
        return false;
    const int64_t stringsStart = 4 + 4 * int64_t{count};
    for (int32_t i = 0; i < count; ++i) {
        const int32_t offset = int32At(p + 4 + 4 * i);
        if (offset < stringsStart || offset > n - 2)
            return false;
        int end = offset;
        while (end + 1 < n && unitAt(p + end) != 0)
            end += 2;
        if (end + 1 >= n)
            return false; // no 0 unit before the end
        out.add(fromUtf16(p + offset, (end - offset) / 2));
    }
    return true;
}

bool matrixRecordFits(const CharArray& bytes)
{
    if (bytes.size() < 8)
        return false;
    const int32_t rows = int32At(bytes.data());
    const int32_t columns = int32At(bytes.data() + 4);
    // rows * columns fits 64 bits; eight times it may not, so the size is divided instead.
    return rows >= 0 && columns >= 0 && (bytes.size() - 8) % 8 == 0 &&
           int64_t{rows} * columns == (bytes.size() - 8) / 8;
}

// Reads exactly count bytes, a megabyte at a time. A count the file still
// holds gets its whole buffer at once; else the buffer grows only as the file
// delivers them, so a count beyond the file's end allocates no more than the
// file holds.
bool readExactly(BinInFile& in, CharArray& bytes, int count)
{
    constexpr int kChunk = 1 << 20;
    const bool held = count <= in.bytesLeft();
    if (held)
        bytes.setCapacity(count, false);
    int got = 0;
    while (got < count) {
        const int step = std::min(kChunk, count - got);
        if (!held && bytes.capacity() < got + step) {
            const int64_t doubled = 2 * int64_t{bytes.capacity()};
            bytes.setCapacity(
                static_cast<int>(std::min<int64_t>(count, std::max<int64_t>(doubled, got + step))), true);
        }
        bytes.setSize(got + step);
        if (in.readBytes(bytes.data() + got, step) != step)
            return false;
        got += step;
    }
    return true;
}

} // namespace

void GenValue::writeBinary(BinOutFile& out) const
{
    const Store store = storeOf(type_);
    if (store == Store::Image || store == Store::ImageList)
        return; // the binary scene format writes images in a form of its own
    std::vector<unsigned char> transcoded;
    // A plain text's record is its stored bytes; any other is transcoded.
    const bool stored = store != Store::String || (hasStorage() && recordIsStoredBytes(*as<GString>()));
    if (!stored && hasStorage())
        transcoded = stringRecord(*as<GString>());
    else if (hasStorage() && store == Store::StringList)
        transcoded = stringListRecord(*as<GStringList>());
    const bool isText = !stored || store == Store::StringList;
    const unsigned char* bytes = isText ? transcoded.data() : storedBytes();
    const int64_t n = isText ? static_cast<int64_t>(transcoded.size()) : storedSize();
    if (n > 0xFFFE) {
        out.writeU16(0xFFFF);
        out.writeU32(static_cast<int>(static_cast<uint32_t>(n)));
        out.writeBytes(bytes, static_cast<int32_t>(n));
        return;
    }
    // A short record (most values are a few numbers) goes out in one write, its length first,
    // high byte first.
    unsigned char record[2 + kShortRecord];
    record[0] = static_cast<unsigned char>(n >> 8);
    record[1] = static_cast<unsigned char>(n);
    if (n <= kShortRecord) {
        if (n > 0)
            std::memcpy(record + 2, bytes, static_cast<size_t>(n));
        out.writeBytes(record, static_cast<int32_t>(2 + n));
        return;
    }
    out.writeBytes(record, 2);
    out.writeBytes(bytes, static_cast<int32_t>(n));
}

bool GenValue::readBinary(BinInFile& in)
{
    const CodeRow* row = codeRow(type_);
    const Store store = row ? row->store : Store::None;
    if (store == Store::Image || store == Store::ImageList)
        return true;
    unsigned char head[4];
    if (in.readBytes(head, 2) != 2)
        return false;
    uint32_t n = (uint32_t{head[0]} << 8) | head[1];
    if (n == 0xFFFF) {
        if (in.readBytes(head, 4) != 4)
            return false;
        n = (uint32_t{head[0]} << 24) | (uint32_t{head[1]} << 16) | (uint32_t{head[2]} << 8) | head[3];
    }
    if (n == 0)
        return true; // an empty record leaves the value as it is
    if (n > INT_MAX || !hasStorage())
        return false;
    // An item held inside the value is read through a buffer on the stack, so that a
    // broken record still leaves the value as it was.
    if (store == Store::Item && isInline() && n <= static_cast<uint32_t>(kInlineBytes)) {
        unsigned char item[kInlineBytes];
        const int size = static_cast<int>(n);
        if (in.readBytes(item, size) != size || size != row->layout->size)
            return false;
        zeroGaps(item, size, *row->layout);
        std::memcpy(item_, item, n);
        inlineSize_ = static_cast<int16_t>(size);
        return true;
    }
    CharArray bytes;
    if (!readExactly(in, bytes, static_cast<int>(n)))
        return false;

    // The bytes read (exactly n of them) become the storage.
    switch (store) {
    case Store::Item:
        if (bytes.size() != row->layout->size)
            return false;
        zeroGaps(bytes.data(), bytes.size(), *row->layout);
        adoptBytes(std::move(bytes));
        return true;
    case Store::List:
        if (bytes.size() % row->layout->size != 0)
            return false;
        zeroGaps(bytes.data(), bytes.size(), *row->layout);
        adoptBytes(std::move(bytes));
        return true;
    case Store::String: {
        if (recordIsStoredBytes(bytes.data(), bytes.size())) {
            adoptBytes(std::move(bytes));
            return true;
        }
        std::wstring text;
        if (!readStringRecord(bytes, text))
            return false;
        as<GString>()->set(text);
        return true;
    }
    case Store::StringList: {
        StringList strings;
        if (!readStringListRecord(bytes, strings))
            return false;
        as<GStringList>()->assign(strings);
        return true;
    }
    case Store::Matrix:
        if (!matrixRecordFits(bytes))
            return false;
        adoptBytes(std::move(bytes));
        return true;
    default:
        return false;
    }
}

} // namespace qwk
