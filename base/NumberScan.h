// The scanners behind scanReal and scanInt (base/NumberText.h) as inline
// templates: the value readers that scan millions of numbers call them
// straight, so that the scan is compiled into their loops.
#pragma once

#include "base/ShortDecimal.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace qwk::numberscan {

template <class C> bool isSpace(C c)
{
    // One comparison for the bytes numbers begin with.
    return c <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r');
}

template <class C> bool isDigit(C c)
{
    return c >= '0' && c <= '9';
}

template <class C> const C* skipSpace(const C* p, const C* end)
{
    while (p < end && isSpace(*p))
        ++p;
    return p;
}

// Passes a leading sign; true when it is a minus.
template <class C> bool takeSign(const C*& p, const C* end)
{
    if (p == end || (*p != '+' && *p != '-'))
        return false;
    return *p++ == '-';
}

// The full conversion of an unsigned decimal prefix (digits, point, exponent)
// that shortDecimalToReal refuses; beyond the range of double it gives
// infinity or 0.
double convertLongReal(const char* first, const char* last);
double convertLongReal(const wchar_t* first, const wchar_t* last);

// scanReal of base/NumberText.h.
template <class C>
[[gnu::always_inline]] inline const C* scanRealT(const C* begin, const C* end, double& value)
{
    value = 0.0;
    const C* p = skipSpace(begin, end);
    const bool negative = takeSign(p, end);
    const C* mant = p;
    size_t digits = 0;
    uint64_t mantissa = 0; // the digits, point ignored
    long fractionDigits = 0;
    p = gatherDigits(p, end, mantissa);
    digits = static_cast<size_t>(p - mant);
    if (p < end && *p == '.') {
        const C* fraction = ++p;
        p = gatherDigits(p, end, mantissa);
        fractionDigits = p - fraction;
        digits += static_cast<size_t>(fractionDigits);
    }
    if (digits == 0)
        return begin;
    long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const C* q = p + 1;
        bool negativeExponent = false;
        if (q < end && (*q == '+' || *q == '-'))
            negativeExponent = *q++ == '-';
        if (q < end && isDigit(*q)) {
            for (; q < end && isDigit(*q); ++q)
                exponent = std::min(exponent * 10 + static_cast<long>(*q - '0'), 100000L);
            p = q;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    double magnitude = 0.0;
    if (!shortDecimalToReal(mantissa, digits, exponent - fractionDigits, magnitude))
        magnitude = convertLongReal(mant, p);
    value = negative ? -magnitude : magnitude;
    return p;
}

// scanInt of base/NumberText.h.
template <class C>
[[gnu::always_inline]] inline const C* scanIntT(const C* begin, const C* end, int32_t& value)
{
    value = 0;
    const C* p = skipSpace(begin, end);
    const bool negative = takeSign(p, end);
    if (p == end || !isDigit(*p))
        return begin;
    uint32_t acc = 0; // unsigned, so that a value beyond 32 bits wraps
    for (; p < end && isDigit(*p); ++p)
        acc = acc * 10u + static_cast<uint32_t>(*p - '0');
    value = static_cast<int32_t>(negative ? 0u - acc : acc);
    return p;
}

} // namespace qwk::numberscan
