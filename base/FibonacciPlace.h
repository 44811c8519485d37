// The place of a key among the 2^Bits places of a small table: the high bits
// of its Fibonacci hash, which spreads keys whose low bits are alike, such as
// addresses.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qwk {

template <unsigned Bits> constexpr size_t fibonacciPlace(uint64_t key)
{
    static_assert(Bits > 0 && Bits < 64);
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - Bits));
}

} // namespace qwk
