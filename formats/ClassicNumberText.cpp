#include "formats/ClassicNumberText.h"

#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vrml {

namespace {

// Powers of ten that double holds exactly, 10^0 to 10^9.
constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// 10^e for e = -4 to 5 (the negative ones as near as double gets).
constexpr double kDecade[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5};

// The six significant digits of a in [1e-4, 1e6) and their decimal exponent
// (a = digits * 10^(exponent - 5)); false when the rounding is too close to
// call or the number falls outside the plain form of six digits.
bool sixDigits(double a, uint32_t& digits, int& exponent)
{
    int e = 5;
    while (e > -4 && a < kDecade[e + 4])
        --e;
    // a * 10^(5 - e) with an exact power: one rounding, far below the margin
    // below; a decade misjudged at its edge shows as a product out of range.
    const double scaled = a * kPow10[5 - e];
    if (scaled < 1e5 || scaled >= 1e6)
        return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // A tie or near-tie is left to the general formatter, which rounds the
    // exact binary value.
    if (std::fabs(fraction - 0.5) < 1e-6)
        return false;
    uint32_t m = static_cast<uint32_t>(whole) + (fraction > 0.5 ? 1u : 0u);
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

} // namespace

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
        std::string text;
        qwk::appendGeneral(text, x, 6);
        std::memcpy(first, text.data(), std::min<size_t>(text.size(), kGeneral6Room));
        return first + std::min<size_t>(text.size(), kGeneral6Room);
    }
    char digits[6];
    for (int i = 5; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + m % 10);
        m /= 10;
    }
    int last = 5; // trailing zeros of the fraction are dropped
    while (last > 0 && last > e && digits[last] == '0')
        --last;
    if (x < 0)
        *p++ = '-';
    if (e >= 0) {
        for (int i = 0; i <= e; ++i)
            *p++ = digits[i];
        if (last > e) {
            *p++ = '.';
            for (int i = e + 1; i <= last; ++i)
                *p++ = digits[i];
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        for (int i = -1; i > e; --i)
            *p++ = '0';
        for (int i = 0; i <= last; ++i)
            *p++ = digits[i];
    }
    return p;
}

void appendGeneral6(std::string& out, double x)
{
    char buf[kGeneral6Room];
    out.append(buf, formatGeneral6(buf, x));
}

} // namespace vrml
