#include "base/NumberText.h"

#include "base/NumberScan.h"
#include "base/WideText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qwk {

namespace {

// Precisions beyond this write the same digits (a double has at most 1074
// decimals); the cap keeps a silly precision from allocating gigabytes.
constexpr int kMaxPrecision = 1100;

using numberscan::isDigit;
using numberscan::scanIntT;
using numberscan::scanRealT;
using numberscan::skipSpace;

template <class C> int digitValue(C c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// The decimal exponent of the leading digit of a mantissa with an exponent,
// good enough to tell an overflow (positive) from an underflow (negative).
template <class C> long roughExponent(const C* mant, const C* mantEnd, const C* expEnd)
{
    long intDigits = 0;
    long zerosAfterPoint = 0;
    bool seenPoint = false;
    bool seenNonZero = false;
    for (const C* p = mant; p < mantEnd; ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!seenNonZero && *p == '0') {
            if (seenPoint)
                ++zerosAfterPoint;
        } else {
            seenNonZero = true;
            if (!seenPoint)
                ++intDigits;
        }
    }
    long exponent = 0;
    bool negative = false;
    const C* p = mantEnd;
    if (p < expEnd) {
        ++p; // e or E
        if (*p == '+' || *p == '-')
            negative = *p++ == '-';
        for (; p < expEnd; ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 100000L);
    }
    if (negative)
        exponent = -exponent;
    return (intDigits > 0 ? intDigits - 1 : -zerosAfterPoint - 1) + exponent;
}

double convertReal(const char* first, const char* last)
{
    double value = 0.0;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = roughExponent(first, std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; }),
                              last) > 0
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    return value;
}

enum class Form { General, Scientific, Fixed };

// Room for the digits, a sign, a point, a padded exponent and, in fixed form,
// the 309 integer digits of the largest double.
size_t roomFor(Form form, int precision)
{
    return static_cast<size_t>(precision) + (form == Form::Fixed ? 340 : 32);
}

int clampPrecision(int precision)
{
    return precision < 0 ? 6 : std::min(precision, kMaxPrecision);
}

// Writes x into [first, first + roomFor (form, precision)) and returns the end.
char* format(char* first, double x, Form form, int precision)
{
    char* last = first + roomFor(form, precision);
    std::to_chars_result r;
    switch (form) {
    case Form::General:
        r = std::to_chars(first, last, x, std::chars_format::general, precision);
        break;
    case Form::Scientific:
        r = std::to_chars(first, last, x, std::chars_format::scientific, precision);
        break;
    default:
        return std::to_chars(first, last, x, std::chars_format::fixed, precision).ptr;
    }
    // The exponent gets a sign and at least three digits: "1e-05" becomes "1e-005".
    char* e = std::find(first, r.ptr, 'e');
    if (e == r.ptr)
        return r.ptr;
    char* digits = e + 2;
    const auto count = r.ptr - digits;
    if (count >= 3)
        return r.ptr;
    const auto pad = 3 - count;
    std::memmove(digits + pad, digits, static_cast<size_t>(count));
    std::fill(digits, digits + pad, '0');
    return r.ptr + pad;
}

void appendFormatted(std::string& out, double x, Form form, int precision)
{
    precision = clampPrecision(precision);
    const size_t old = out.size();
    out.resize(old + roomFor(form, precision));
    char* end = format(out.data() + old, x, form, precision);
    out.resize(static_cast<size_t>(end - out.data()));
}

// The common six-digit case without a narrow string in between.
std::wstring toText6(double x, Form form)
{
    char buf[64];
    const char* end = format(buf, x, form, 6);
    return std::wstring(static_cast<const char*>(buf), end);
}

std::wstring general6(double x)
{
    char buf[kGeneral6Room];
    const char* end = formatGeneral6(buf, x);
    return std::wstring(static_cast<const char*>(buf), end);
}

// The significant digits of the shortest text that reads back to exactly x
// (a double, or a float for single precision), or 6 when that is more. The
// general form rounds correctly, so at this precision it gives digits at
// least as close to x as that text.
template <class Real> int exactPrecision(Real x)
{
    if (!std::isfinite(x))
        return 6;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    int digits = 0;
    for (const char* p = buf; p < r.ptr && *p != 'e'; ++p)
        if (isDigit(*p))
            ++digits;
    return std::max(6, digits);
}

// Powers of ten that double holds exactly, 10^0 to 10^9.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// 10^e for e = -4 to 5 (the negative ones as near as double gets).
constexpr double kDecade[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5};

// The six significant digits of a in [1e-4, 1e6) and their decimal exponent
// (a = digits * 10^(exponent - 5)); false when the rounding is too close to
// call or the number falls outside the plain form of six digits.
bool sixDigits(double a, uint32_t& digits, int& exponent)
{
    // The decade from the binary exponent, one below at most, then settled
    // against the table: the largest e in -4..5 with a >= 10^e as the table
    // holds it.
    // a = f * 2^binary with f in [0.5, 1); a is normal here.
    const int binary = static_cast<int>((std::bit_cast<uint64_t>(a) >> 52) & 0x7FF) - 1022;
    int e = std::clamp(((binary - 1) * 1233) >> 12, -4, 5); // 1233 / 4096 just below log10 (2)
    // One step up settles an estimate one below. The table's negative powers lie a little
    // above the exact ones, so a number between the two is one decade lower in the table
    // than its estimate: one step down settles that.
    if (e < 5 && a >= kDecade[e + 5])
        ++e;
    else if (e > -4 && a < kDecade[e + 4])
        --e;
    // a * 10^(5 - e) with an exact power: one rounding, far below the margin
    // below; a decade misjudged at its edge shows as a product out of range.
    const double scaled = a * kPow10[5 - e];
    if (scaled < 1e5 || scaled >= 1e6)
        return false;
    // Positive: truncation is the floor.
    const auto whole = static_cast<uint32_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    // A tie or near-tie is left to the general formatter, which rounds the
    // exact binary value.
    if (std::fabs(fraction - 0.5) < 1e-6)
        return false;
    uint32_t m = whole + (fraction > 0.5 ? 1u : 0u);
    if (m == 1000000) {
        m = 100000;
        ++e;
        if (e > 5)
            return false;
    }
    digits = m;
    exponent = e;
    return true;
}

// "00" to "99", two characters a pair.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The six digits of m (below 10^6) as characters in one word, the first digit in its
// lowest byte: three pairs, each split into tens and units in its own 16-bit lane
// ((p * 103) >> 10 is p / 10 for every p below 100).
uint64_t sixDigitWord(uint32_t m)
{
    const uint32_t high = m / 10000;
    const uint32_t low = m % 10000;
    const uint64_t pairs = uint64_t{high} | (uint64_t{low / 100} << 16) | (uint64_t{low % 100} << 32);
    const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000Full;
    const uint64_t units = pairs - tens * 10;
    return tens | (units << 8) | 0x303030303030ull;
}

// The word's bytes stored from p on, lowest byte first, whatever the machine's order.
void storeWord(char* p, uint64_t word)
{
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    std::memcpy(p, &word, sizeof word);
}

} // namespace

double numberscan::convertLongReal(const char* first, const char* last)
{
    return convertReal(first, last);
}

double numberscan::convertLongReal(const wchar_t* first, const wchar_t* last)
{
    // Every character of the prefix is an ASCII digit, sign, point or e.
    const size_t n = static_cast<size_t>(last - first);
    char small[64];
    std::string large;
    char* buf = small;
    if (n > sizeof small) {
        large.resize(n);
        buf = large.data();
    }
    for (size_t i = 0; i < n; ++i)
        buf[i] = static_cast<char>(first[i]);
    return convertReal(buf, buf + n);
}

const wchar_t* scanReal(const wchar_t* begin, const wchar_t* end, double& value)
{
    return scanRealT(begin, end, value);
}

const char* scanReal(const char* begin, const char* end, double& value)
{
    return scanRealT(begin, end, value);
}

const wchar_t* scanInt(const wchar_t* begin, const wchar_t* end, int32_t& value)
{
    return scanIntT(begin, end, value);
}

const char* scanInt(const char* begin, const char* end, int32_t& value)
{
    return scanIntT(begin, end, value);
}

const wchar_t* scanUnsigned(const wchar_t* begin, const wchar_t* end, int base, uint32_t& value)
{
    value = 0;
    const wchar_t* p = skipSpace(begin, end);
    bool negative = false;
    if (p < end && (*p == L'+' || *p == L'-'))
        negative = *p++ == L'-';
    // "0x" counts only when a hex digit follows; "0xg" reads as 0.
    if (base == 16 && end - p > 2 && p[0] == L'0' && (p[1] == L'x' || p[1] == L'X') && digitValue(p[2]) < 16)
        p += 2;
    if (p == end || digitValue(*p) >= base)
        return begin;
    uint64_t acc = 0;
    bool overflow = false;
    for (; p < end && digitValue(*p) < base; ++p) {
        acc = acc * static_cast<uint64_t>(base) + static_cast<uint64_t>(digitValue(*p));
        if (acc > 0xFFFFFFFFu) {
            overflow = true;
            acc = 0xFFFFFFFFu;
        }
    }
    const auto v = static_cast<uint32_t>(acc);
    value = overflow ? 0xFFFFFFFFu : (negative ? 0u - v : v);
    return p;
}

int32_t textToInt(const std::wstring& text)
{
    int32_t value;
    scanInt(text.data(), text.data() + text.size(), value);
    return value;
}

int32_t textToIntClamped(const std::wstring& text)
{
    const wchar_t* end = text.data() + text.size();
    const wchar_t* p = skipSpace(text.data(), end);
    bool negative = false;
    if (p < end && (*p == L'+' || *p == L'-'))
        negative = *p++ == L'-';
    // Past 2^31 the digits that follow cannot bring the value back in range.
    constexpr int64_t kLimit = int64_t{1} << 31;
    int64_t acc = 0;
    for (; p < end && isDigit(*p); ++p)
        acc = std::min(acc * 10 + (*p - L'0'), kLimit);
    if (negative)
        return static_cast<int32_t>(-acc);
    return static_cast<int32_t>(std::min(acc, kLimit - 1));
}

int32_t hexTextToInt(const std::wstring& text)
{
    uint32_t value;
    scanUnsigned(text.data(), text.data() + text.size(), 16, value);
    return static_cast<int32_t>(value);
}

double textToDouble(const std::wstring& text)
{
    double value;
    scanReal(text.data(), text.data() + text.size(), value);
    return value;
}

double textToReal(const std::wstring& text)
{
    return textToDouble(text);
}

std::wstring boolToText(bool value)
{
    return value ? L"true" : L"false";
}

std::wstring intToText(int32_t value)
{
    char buf[kInt32Room];
    return std::wstring(static_cast<const char*>(buf), static_cast<const char*>(formatInt32(buf, value)));
}

std::wstring longToText(int32_t value)
{
    return intToText(value);
}

std::wstring intToHexText(int32_t value)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint32_t>(value), 16);
    std::wstring out(buf, r.ptr);
    for (wchar_t& c : out)
        if (c >= L'a' && c <= L'f')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return out;
}

void appendGeneral(std::string& out, double x, int significantDigits)
{
    appendFormatted(out, x, Form::General, significantDigits);
}

void appendScientific(std::string& out, double x, int decimals)
{
    appendFormatted(out, x, Form::Scientific, decimals);
}

void appendFixed(std::string& out, double x, int decimals)
{
    appendFormatted(out, x, Form::Fixed, decimals);
}

void appendExact(std::string& out, double x)
{
    appendFormatted(out, x, Form::General, exactPrecision(x));
}

std::wstring exactDoubleToText(double x)
{
    char buf[64];
    const char* end = format(buf, x, Form::General, exactPrecision(x));
    return std::wstring(static_cast<const char*>(buf), end);
}

std::wstring doubleToText(double x)
{
    // The two bounds differ on purpose: the written form of every saved scene depends on them.
    if (x < -1000000.0 || x > 100000.0)
        return toText6(x, Form::Scientific);
    return general6(x);
}

std::wstring doubleToTextPrecision(double x, int precision)
{
    if (x > -0.0001 && x < 0.0001) {
        std::string s;
        appendGeneral(s, x, precision);
        return toWide(s);
    }
    if (x < -1000000.0 || x > 100000.0)
        return doubleToText(x);
    return roundFloatToText(static_cast<float>(x), precision);
}

std::wstring roundFloatToText(float x, int decimals)
{
    if (x == 0.0f)
        return L"0";
    const bool negative = x < 0.0f;
    const double scale = std::pow(10.0, std::max(decimals, 0));
    const double shifted = std::fabs(static_cast<double>(x)) * scale + 0.5;
    // 64-bit integers hold every product the callers make; anything larger
    // (or not finite) is written as it stands.
    if (!(shifted < 9223372036854775808.0))
        return general6(x);
    const auto rounded = static_cast<int64_t>(shifted);
    if (rounded == 0)
        return L"0";
    const auto value = static_cast<float>(static_cast<double>(rounded) / scale);
    return general6(negative ? -value : value);
}

std::wstring floatToFixedText(double x, int decimals)
{
    if (x == 0.0)
        return L"0";
    std::string s;
    appendFixed(s, x, std::max(decimals, 0));
    return toWide(s);
}

char* formatGeneral6(char* first, double x)
{
    char* p = first;
    if (x == 0.0) {
        if (std::signbit(x))
            *p++ = '-';
        *p++ = '0';
        return p;
    }
    const double a = std::fabs(x);
    uint32_t m = 0;
    int e = 0;
    if (!(a >= 1e-4 && a < 1e6) || !sixDigits(a, m, e)) {
        // The general form of six digits needs at most 13 bytes
        // ("-1.23457e+308"), well inside the room.
        return format(first, x, Form::General, 6);
    }
    // The text is laid out a word at a time: whole words go into the room, and the end
    // returned leaves out what lies beyond the text.
    const uint64_t digits = sixDigitWord(m);
    // The last digit that is not 0 (the first never is); trailing zeros of the fraction
    // are dropped.
    const int lastNonZero = (63 - std::countl_zero(digits ^ 0x303030303030ull)) >> 3;
    if (x < 0)
        *p++ = '-';
    if (e >= 0) {
        // e + 1 integer digits, then the point and the rest.
        const int shift = 8 * (e + 1);
        const uint64_t integer = digits & ((uint64_t{1} << shift) - 1);
        storeWord(p, integer | (uint64_t{'.'} << shift) | ((digits ^ integer) << 8));
        return p + (lastNonZero > e ? lastNonZero + 2 : e + 1);
    }
    // "0.", -e - 1 zeros, then the digits.
    storeWord(p, 0x303030303030'2E30ull);
    storeWord(p + 1 - e, digits);
    return p + 2 - e + lastNonZero;
}

char* formatInt32(char* first, int32_t value)
{
    char* p = first;
    auto u = static_cast<uint32_t>(value);
    if (value < 0) {
        *p++ = '-';
        u = 0u - u;
    }
    // Indices and counts, the integers files hold most, have at most four digits.
    if (u < 100) {
        if (u < 10) {
            *p = static_cast<char>('0' + u);
            return p + 1;
        }
        std::memcpy(p, kDigitPairs + 2 * u, 2);
        return p + 2;
    }
    if (u < 10000) {
        const uint32_t high = u / 100;
        if (high < 10) {
            *p++ = static_cast<char>('0' + high);
        } else {
            std::memcpy(p, kDigitPairs + 2 * high, 2);
            p += 2;
        }
        std::memcpy(p, kDigitPairs + 2 * (u % 100), 2);
        return p + 2;
    }
    return std::to_chars(p, p + 10, u).ptr;
}

void appendGeneral6(std::string& out, double x)
{
    char buf[kGeneral6Room];
    out.append(buf, formatGeneral6(buf, x));
}

char* formatReal(char* first, double x, RealDigits digits)
{
    static_assert(kRealRoom >= kGeneral6Room);
    switch (digits) {
    case RealDigits::Six:
        return formatGeneral6(first, x);
    case RealDigits::Exact:
        // 17 digits at most: the text needs far less than the room format asks.
        return format(first, x, Form::General, exactPrecision(x));
    case RealDigits::ExactFloat:
        break;
    }
    const auto f = static_cast<float>(x);
    if (!std::isfinite(f))
        return format(first, x, Form::General, 6);
    // Read back as a double and then narrowed, the shortest float text can
    // land on the other float when it lies next to their midpoint: a digit
    // more settles it (nine always do).
    for (int precision = exactPrecision(f);; ++precision) {
        char* end = format(first, static_cast<double>(f), Form::General, precision);
        if (precision >= 9 || static_cast<float>(convertReal(first, end)) == f)
            return end;
    }
}

void appendReal(std::string& out, double x, RealDigits digits)
{
    char buf[kRealRoom];
    out.append(buf, formatReal(buf, x, digits));
}

} // namespace qwk
