/*
 * Turns an item count into a checked byte size before the CharArray base is built with it.
 */
#include "base/FixedItemArray.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

namespace qwk {

namespace {

int bytesFor(int count, int itemSize)
{
    if (itemSize <= 0)
        throw std::invalid_argument("item size must be positive");
    // A negative count becomes 0, and the 64-bit product cannot overflow before the test.
    int64_t bytes = int64_t(count > 0 ? count : 0) * itemSize;
    if (bytes > INT_MAX)
        throw std::length_error("item list larger than 2 GB");
    return static_cast<int>(bytes);
}

} // namespace

FixedItemArray::FixedItemArray(int count, int itemSize)
    : CharArray(bytesFor(count, itemSize)), m_itemSize(itemSize)
{
}

} // namespace qwk
