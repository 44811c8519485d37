// DEF names as the keys of the name tables: the units packed into bytes, so
// that a name of up to 15 ASCII units needs no block of its own and hashes
// and compares over a quarter of the bytes.
#pragma once

#include <string>

namespace vrml {

// Units below 0x80 take one byte; any other unit is 0xFF and its four bytes,
// so no two names share a key.
std::string defNameKey(const std::wstring& name);

// FNV-1a over the key's bytes, as the tables' bucket of a name.
unsigned defNameKeyHash(const std::string& key, unsigned bucketCount);
bool equalDefNameKeys(const std::string& a, const std::string& b);

} // namespace vrml
