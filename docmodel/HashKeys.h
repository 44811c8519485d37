// Hash and equality adapters that let hash_map use the base library's key
// functions for wide-string and integer keys.
#pragma once

#include <string>

namespace qwk {

unsigned hashWStringKey(const std::wstring& key, unsigned bucketCount);
bool equalWString(const std::wstring& a, const std::wstring& b);
unsigned hashIntKey(const int& key, unsigned bucketCount);
bool equalIntKey(const int& a, const int& b);

} // namespace qwk
