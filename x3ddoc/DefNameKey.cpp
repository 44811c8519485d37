/*
 * Turns a wide DEF name into a compact byte string and hashes or compares names in that form. A
 * short ASCII name is packed in a stack buffer, and a long or non-ASCII one goes through the
 * escaping loop; both routes give the same bytes for the same name, so keys can be compared
 * whichever route made them.
 */
#include "x3ddoc/DefNameKey.h"

#include <cstdint>

namespace vrml {

namespace {

// Handles a name of any length and content. A unit such as 0xE9 becomes the five bytes FF 00 00 00
// E9, highest byte first.
std::string escapedKey(const std::wstring& name)
{
    std::string key;
    // Room for one byte per unit is only the starting size; each escaped unit takes five, so the
    // string may still grow.
    key.reserve(name.size());
    for (const wchar_t unit : name) {
        const auto value = static_cast<uint32_t>(unit);
        if (value < 0x80) {
            key.push_back(static_cast<char>(value));
        } else {
            // Plain units stay below 0x80, so a 0xFF where a unit begins can only mean an escape.
            key.push_back(static_cast<char>(0xFF));
            for (int shift = 24; shift >= 0; shift -= 8)
                key.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    return key;
}

} // namespace

std::string defNameKey(const std::wstring& name)
{
    // Short ASCII names, nearly all of them, are packed on the stack and
    // copied once into the key.
    char bytes[32];
    const size_t length = name.size();
    // A name of exactly 32 units still fits the buffer; 33 go to the slow route.
    if (length > sizeof bytes)
        return escapedKey(name);
    for (size_t i = 0; i < length; ++i) {
        const auto value = static_cast<uint32_t>(name[i]);
        // The bytes packed so far are dropped and the name is encoded again from its start.
        if (value >= 0x80)
            return escapedKey(name);
        bytes[i] = static_cast<char>(value);
    }
    // The length is passed because the buffer has no terminator; a zero unit inside the name is
    // kept, and an empty name gives an empty key.
    return std::string(bytes, length);
}

unsigned defNameKeyHash(const std::string& key, unsigned bucketCount)
{
    // Without buckets the remainder below would divide by zero.
    if (bucketCount == 0)
        return 0;
    uint32_t h = 2166136261u;
    for (const char byte : key) {
        // Where char is signed, an escape byte 0xFF would otherwise be sign-extended and change
        // the upper bits of the hash.
        h ^= static_cast<unsigned char>(byte);
        h *= 16777619u;
    }
    return h % bucketCount;
}

bool equalDefNameKeys(const std::string& a, const std::string& b)
{
    return a == b;
}

} // namespace vrml
