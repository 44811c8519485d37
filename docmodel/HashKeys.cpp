/*
 * Bridges hash_map, whose function types take keys by reference, and base key functions that take
 * pointers.
 */
#include "docmodel/HashKeys.h"

#include "base/KeyHash.h"

namespace qwk {

unsigned hashWStringKey(const std::wstring& key, unsigned bucketCount)
{
    return static_cast<unsigned>(hashWString(&key, bucketCount));
}

bool equalWString(const std::wstring& a, const std::wstring& b)
{
    return a == b;
}

unsigned hashIntKey(const int& key, unsigned bucketCount)
{
    // The conversion is modulo 2^32 for a 32-bit unsigned, so -1 becomes 4294967295; equalIntKey
    // converts the same way.
    const unsigned k = static_cast<unsigned>(key);
    return static_cast<unsigned>(hashInt(&k, static_cast<int>(bucketCount)));
}

bool equalIntKey(const int& a, const int& b)
{
    const unsigned ua = static_cast<unsigned>(a), ub = static_cast<unsigned>(b);
    return equalInt(&ua, &ub);
}

} // namespace qwk
