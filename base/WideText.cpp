/*
 * Converts between the one-byte-per-character wide text, byte strings and UTF-16, and trims,
 * compares and replaces in such text. UTF-16 input is joined into code points and written by
 * appendUtf8, which toNarrow also uses for characters above 255. The way out, appendTextAsUtf16Le,
 * first gathers UTF-8 bytes back into code points and then splits them into units. A malformed
 * sequence doesn't stop a conversion: it yields a substitute and reading goes on.
 */
#include "base/WideText.h"

#include <algorithm>
#include <cstdint>

namespace qwk {

namespace {

bool isTrimmed(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

wchar_t lowerChar(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

wchar_t upperChar(wchar_t c)
{
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Writes one to four bytes by the size of the code: 0xE9 becomes C3 A9. Surrogate values are not
// filtered here, so appendUtf16AsUtf8 replaces unpaired ones before calling.
void appendUtf8(std::string& out, uint32_t code)
{
    // Values beyond the Unicode range have no UTF-8 form; the replacement
    // character keeps the rest of the text.
    if (code > 0x10FFFF)
        code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    }
    // The two-, three- and four-byte forms share this last byte, which carries the low six bits.
    out += static_cast<char>(0x80 | (code & 0x3F));
}

} // namespace

std::wstring toWide(const std::string& text)
{
    std::wstring out(text.size(), L'\0');
    // The step through unsigned char keeps bytes from 0x80 up in 128-255; a signed char would
    // widen to a negative value.
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return out;
}

std::string toNarrow(const std::wstring& text)
{
    // The usual text holds one-byte characters only (the text model keeps
    // UTF-8 bytes): those are copied in one pass into a string made at its
    // final size; the first other character hands over to the general loop.
    const size_t size = text.size();
    std::string out(size, '\0');
    size_t i = 0;
    for (; i < size; ++i) {
        const auto code = static_cast<uint32_t>(text[i]);
        // One unsigned comparison catches both ends: 0 wraps to the largest value and 0x100 gives
        // 0xFF, while 1 to 0xFF pass.
        if (code - 1u >= 0xFFu)
            break;
        out[i] = static_cast<char>(code);
    }
    // Cuts off the unused zeros so that the general loop appends right after the copied bytes.
    // After a complete first pass nothing changes.
    out.resize(i);
    for (; i < size; ++i) {
        const auto code = static_cast<uint32_t>(text[i]);
        if (code == 0)
            break;
        if (code <= 0xFF)
            out += static_cast<char>(code);
        else
            appendUtf8(out, code);
    }
    return out;
}

std::wstring trim(const std::wstring& text)
{
    size_t first = 0;
    while (first < text.size() && isTrimmed(text[first]))
        ++first;
    // Past this check a character that stays is known to exist, so the backward loop below needs
    // no bounds test.
    if (first == text.size())
        return std::wstring();
    size_t last = text.size();
    while (isTrimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::wstring toLowerCase(const std::wstring& text)
{
    std::wstring out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowerChar);
    return out;
}

std::wstring toUpperCase(const std::wstring& text)
{
    std::wstring out(text);
    std::transform(out.begin(), out.end(), out.begin(), upperChar);
    return out;
}

std::wstring replaceAll(const std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    // An empty search text would be found at the same place again and again, and the loop would
    // not end.
    if (from.empty())
        return text;
    std::wstring out;
    out.reserve(text.size());
    size_t pos = 0;
    for (size_t hit = text.find(from); hit != std::wstring::npos; hit = text.find(from, pos)) {
        out.append(text, pos, hit - pos);
        out += to;
        // The search goes on behind the match in the source text, so "aaa" with "aa" replaced by
        // "b" gives "ba".
        pos = hit + from.size();
    }
    out.append(text, pos, std::wstring::npos);
    return out;
}

bool lessNoCase(const std::wstring& a, const std::wstring& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<uint32_t>(lowerChar(a[i]));
        const auto cb = static_cast<uint32_t>(lowerChar(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    // With no difference in the shared length the shorter text comes first; texts that differ only
    // in ASCII case are equal in both directions.
    return a.size() < b.size();
}

void appendUtf16AsUtf8(const unsigned char* units, size_t unitCount, bool bigEndian, std::string& out)
{
    // Units are put together from single bytes, so neither the alignment of the input nor the byte
    // order of the machine matters.
    auto unitAt = [&](size_t i) {
        const unsigned char* p = units + 2 * i;
        return bigEndian ? (uint32_t{p[0]} << 8) | p[1] : uint32_t{p[0]} | (uint32_t{p[1]} << 8);
    };
    out.reserve(out.size() + unitCount);
    for (size_t i = 0; i < unitCount; ++i) {
        const uint32_t u = unitAt(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < unitCount) {
            const uint32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // Only the unpaired unit is replaced. The unit after it has not been consumed and is read
        // on its own in the next round.
        appendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
    }
}

namespace {

void putUnitLe(std::vector<unsigned char>& out, uint32_t unit)
{
    out.push_back(static_cast<unsigned char>(unit));
    out.push_back(static_cast<unsigned char>(unit >> 8));
}

void putCodePointLe(std::vector<unsigned char>& out, uint32_t cp)
{
    // The 20 bits left after the subtraction are shared out, ten to each unit: 0x1F600 becomes
    // D83D DE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        putUnitLe(out, 0xD800 + (cp >> 10));
        putUnitLe(out, 0xDC00 + (cp & 0x3FF));
    } else {
        putUnitLe(out, cp);
    }
}

} // namespace

void appendTextAsUtf16Le(const std::wstring& text, std::vector<unsigned char>& out)
{
    const size_t n = text.size();
    // Positions past the end and characters above 255 both read as 0x100, which isTail refuses, so
    // the sequence tests below need no length checks.
    auto byteAt = [&](size_t i) -> uint32_t {
        return i < n && static_cast<uint32_t>(text[i]) <= 0xFF ? static_cast<uint32_t>(text[i]) : 0x100;
    };
    auto isTail = [](uint32_t b) { return b >= 0x80 && b <= 0xBF; };
    size_t i = 0;
    while (i < n) {
        const uint32_t b0 = static_cast<uint32_t>(text[i]);
        if (b0 > 0xFF) { // outside the text model: taken as a code point
            // The cap keeps the value within what a surrogate pair can hold.
            putCodePointLe(out, std::min<uint32_t>(b0, 0x10FFFF));
            ++i;
            continue;
        }
        // These defaults stand when no sequence matches: the byte becomes one unit of its own
        // value and reading resumes at the next byte.
        uint32_t cp = b0;
        size_t length = 1;
        const uint32_t b1 = byteAt(i + 1);
        const uint32_t b2 = byteAt(i + 2);
        const uint32_t b3 = byteAt(i + 3);
        // Lead bytes start at C2 because C0 and C1 could only spell values below 0x80 in a longer
        // form. C3 A9 gives 0xE9.
        if (b0 >= 0xC2 && b0 <= 0xDF && isTail(b1)) {
            cp = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
            length = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF && isTail(b1) && isTail(b2) && (b0 != 0xE0 || b1 >= 0xA0) &&
                   (b0 != 0xED || b1 <= 0x9F)) {
            // The limits on the second byte shut out overlong forms after E0 (values below 0x800)
            // and surrogates after ED.
            cp = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
            length = 3;
        } else if (b0 >= 0xF0 && b0 <= 0xF4 && isTail(b1) && isTail(b2) && isTail(b3) &&
                   (b0 != 0xF0 || b1 >= 0x90) && (b0 != 0xF4 || b1 <= 0x8F)) {
            // After F0 the second byte must be at least 90, or the value would fit three bytes;
            // after F4 at most 8F, which ends the range at 0x10FFFF.
            cp = ((b0 & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
            length = 4;
        }
        putCodePointLe(out, cp);
        i += length;
    }
}

bool hasUtf16Mark(const char* bytes, size_t size)
{
    if (size < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF);
}

std::string utf16FileToUtf8(const char* bytes, size_t size)
{
    std::string out;
    // Without a mark the result is empty, just as for a file that holds nothing but the mark, so
    // hasUtf16Mark is what tells the two apart.
    if (!hasUtf16Mark(bytes, size))
        return out;
    const bool bigEndian = static_cast<unsigned char>(bytes[0]) == 0xFE;
    const auto* units = reinterpret_cast<const unsigned char*>(bytes) + 2;
    // The two mark bytes are not counted, and the division leaves out an odd last byte, which is
    // handled after the conversion.
    const size_t unitCount = (size - 2) / 2;
    appendUtf16AsUtf8(units, unitCount, bigEndian, out);
    if ((size - 2) % 2 != 0)
        appendUtf8(out, 0xFFFD);
    return out;
}

} // namespace qwk
