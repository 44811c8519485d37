#include "base/KeyHash.h"

#include <cmath>
#include <cstdint>

namespace qwk {

int hashInt(const unsigned* key, int bucketCount)
{
    if (bucketCount <= 0)
        return 0;
    // Multiplicative hashing with the golden-ratio fraction, computed once on
    // first use so that tables filled during static initialisation work too.
    static const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
    unsigned r = *key % static_cast<unsigned>(bucketCount);
    return static_cast<int>(std::floor(std::fmod(r * golden, 1.0) * bucketCount));
}

bool equalInt(const unsigned* a, const unsigned* b)
{
    return *a == *b;
}

int hashWString(const std::wstring* key, unsigned bucketCount)
{
    if (bucketCount == 0)
        return 0;
    // Sums of the units at even and odd positions; their product wraps at 32
    // bits and is then taken as a signed value made non-negative.
    uint32_t even = 0;
    uint32_t odd = 0;
    for (size_t i = 0; i < key->size(); ++i) {
        uint32_t unit = static_cast<uint16_t>((*key)[i]);
        if (i % 2 == 0)
            even += unit;
        else
            odd += unit;
    }
    uint32_t product = even * odd;
    uint32_t magnitude = (product & 0x80000000u) ? 0u - product : product;
    return static_cast<int>(magnitude % bucketCount);
}

} // namespace qwk
