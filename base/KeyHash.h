// Hash and equality functions for integer and wide-string keys, handed to the
// keyed tables (element factory, name tables, binary dictionaries).
#pragma once

#include <string>

namespace qwk {

// Each hash returns a bucket index in 0 .. bucketCount - 1 (0 for no buckets).
int hashInt(const unsigned* key, int bucketCount);
bool equalInt(const unsigned* a, const unsigned* b);
// Counts one 16-bit unit per character of the text.
int hashWString(const std::wstring* key, unsigned bucketCount);

} // namespace qwk
