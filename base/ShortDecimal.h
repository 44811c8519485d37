// The exact conversion of the short decimals most numbers of a file are, and
// the gathering of their digits, shared by the number scanners and the classic
// tokenizer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qwk {

// A decimal of at most 19 digits whose mantissa is exact in a double (at most
// 2^53) scaled by an exact power of ten (at most 10^22): one correctly
// rounded multiplication or division gives the correctly rounded value, the
// same double the full conversion finds. digits counts the mantissa's digits
// and exponent10 is the power of ten that scales it; false, out untouched,
// for a decimal that needs the full conversion.
inline bool shortDecimalToReal(uint64_t mantissa, size_t digits, long exponent10, double& out)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits > 19 || mantissa > (uint64_t{1} << 53) || exponent10 < -22 || exponent10 > 22)
        return false;
    const auto m = static_cast<double>(mantissa);
    out = exponent10 < 0 ? m / kPowers[-exponent10] : m * kPowers[exponent10];
    return true;
}

// Gathers the run of decimal digits that starts at p into mantissa (times ten
// plus the digit, each in turn) and returns the end of the run. Past 19 digits
// the mantissa wraps; shortDecimalToReal refuses such a count.
template <class C> inline const C* gatherDigits(const C* p, const C* end, uint64_t& mantissa)
{
    for (; p < end; ++p) {
        // Any character below '0' wraps to a large digit: one comparison.
        const uint32_t digit = static_cast<uint32_t>(*p) - uint32_t{'0'};
        if (digit > 9)
            break;
        mantissa = mantissa * 10 + digit;
    }
    return p;
}

} // namespace qwk
