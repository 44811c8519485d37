// The type codes among which the typed-value text target chooses by its first
// input byte; the seed writer uses the same table to make its seeds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Every code GenValue serves, the node codes and 0 that refuse text, and one
// code outside the table.
inline constexpr int kFieldCodes[] = {0,  1,  2,   3,   4,   5,   6,   7,   8,   9,   10,  11, 12, 13, 14,
                                      15, 16, 17,  18,  19,  20,  21,  22,  23,  24,  25,  26, 27, 28, 29,
                                      30, 31, 32,  33,  34,  35,  36,  37,  38,  39,  40,  41, 42, 43, 44,
                                      45, 90, 101, 102, 107, 108, 109, 110, 111, 112, 113, 114};
inline constexpr size_t kFieldCodeCount = sizeof(kFieldCodes) / sizeof(kFieldCodes[0]);

inline int fieldCodeOf(uint8_t selector)
{
    return kFieldCodes[selector % kFieldCodeCount];
}

} // namespace fuzzing
