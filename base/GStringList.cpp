/*
 * Packs a StringList into one CharArray buffer and reads strings back from those bytes without
 * unpacking the whole list. assign measures the strings in a first pass and writes them in a
 * second, so both passes must see the same lengths. The readers check the stored count and offsets
 * against the buffer size before following them, and equals treats bad offsets as get does.
 */
#include "base/GStringList.h"

#include "base/StringList.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace qwk {

namespace {

// Writing by shifts fixes the byte order whatever the machine's own, and p needs no alignment.
void putInt32(unsigned char* p, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

int32_t getInt32(const unsigned char* p)
{
    return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                (uint32_t{p[3]} << 24));
}

} // namespace

GStringList::GStringList() : CharArray(4)
{
    // An empty list is the count alone, four bytes.
    putInt32(data(), 0);
}

void GStringList::assign(const StringList& list)
{
    const int n = list.count();
    int64_t bytes = 4 + 4 * int64_t{n};
    for (int i = 0; i < n; ++i)
        bytes += 2 * static_cast<int64_t>(list.get(i).size()) + 2;
    if (bytes > INT32_MAX)
        throw std::length_error("string list larger than 2 GB");
    const auto size = static_cast<int>(bytes);
    // Exactly the packed size, reallocated whenever the capacity differs.
    setCapacity(size, false);
    setSize(size);
    unsigned char* base = data();
    putInt32(base, n);
    // The strings start after the count and the offset table. For "ab" and "c" the offsets are 12
    // and 18, and the buffer ends at 22.
    int offset = 4 + 4 * n;
    for (int i = 0; i < n; ++i) {
        const std::wstring s = list.get(i);
        putInt32(base + 4 + 4 * i, offset);
        unsigned char* p = base + offset;
        for (wchar_t c : s) {
            const auto unit = static_cast<uint16_t>(c);
            *p++ = static_cast<unsigned char>(unit);
            *p++ = static_cast<unsigned char>(unit >> 8);
        }
        *p++ = 0;
        *p++ = 0;
        offset = static_cast<int>(p - base);
    }
}

int GStringList::count() const
{
    if (size() < 4)
        return 0;
    const int32_t n = getInt32(data());
    if (n <= 0)
        return 0;
    // A count larger than the offset table could hold is cut down, so index reads below it stay
    // inside the buffer.
    return static_cast<int>(std::min<int64_t>(n, (size() - 4) / 4));
}

std::wstring GStringList::get(int index) const
{
    if (index < 0 || index >= count())
        return std::wstring();
    const int32_t offset = getInt32(data() + 4 + 4 * index);
    if (offset < 4 || offset >= size())
        return std::wstring();
    std::wstring out;
    // Text without a closing 0 unit ends at the buffer's end, and a single byte left over there is
    // not read.
    for (const unsigned char* p = data() + offset; p + 1 < data() + size(); p += 2) {
        const auto unit = static_cast<uint16_t>(p[0] | (p[1] << 8));
        if (unit == 0)
            break;
        out += static_cast<wchar_t>(unit);
    }
    return out;
}

bool GStringList::equals(const StringList& list) const
{
    const int n = count();
    if (n != list.count())
        return false;
    const unsigned char* end = data() + size();
    for (int i = 0; i < n; ++i) {
        const int32_t offset = getInt32(data() + 4 + 4 * i);
        const std::wstring s = list.get(i);
        // A bad offset reads as the empty string, as get does.
        const unsigned char* p = offset >= 4 && offset < size() ? data() + offset : end;
        for (wchar_t c : s) {
            // A 0 unit ends the stored string, so a list string with characters left over differs.
            if (p + 1 >= end || static_cast<uint16_t>(p[0] | (p[1] << 8)) != static_cast<uint16_t>(c) ||
                (p[0] | p[1]) == 0)
                return false;
            p += 2;
        }
        // Without this test a list string that is only a prefix of the stored one would pass.
        if (p + 1 < end && (p[0] | p[1]) != 0)
            return false;
    }
    return true;
}

void GStringList::appendTo(StringList& out, const std::wstring& prefix) const
{
    const int n = count();
    for (int i = 0; i < n; ++i)
        out.add(prefix + get(i));
}

} // namespace qwk
