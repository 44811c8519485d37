// Wide text of the base library: every wchar_t holds one byte (0-255) of the
// UTF-8 text. Widening, narrowing, trimming, case mapping and replacing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qwk {

// Each byte becomes the character of the same value.
std::wstring toWide(const std::string& text);

// Each character 0-255 becomes the byte of the same value; the text ends at an
// embedded character 0. A character above 255 (the text model never makes one)
// is written as its UTF-8 bytes so that one stray character cannot lose a text.
std::string toNarrow(const std::wstring& text);

// Appends unitCount UTF-16 units (two bytes each, little or big endian) to out
// as UTF-8 bytes; a surrogate without its partner becomes U+FFFD.
void appendUtf16AsUtf8(const unsigned char* units, size_t unitCount, bool bigEndian, std::string& out);

// Appends the text model's text to out as UTF-16LE units. A byte that does not
// start a valid UTF-8 sequence stands for the code point of its value; a
// character above 255 is taken as a code point.
void appendTextAsUtf16Le(const std::wstring& text, std::vector<unsigned char>& out);

// True when the bytes start with a UTF-16 byte-order mark (FF FE or FE FF).
bool hasUtf16Mark(const char* bytes, size_t size);
// The text of a file that starts with a UTF-16 byte-order mark, as UTF-8
// without the mark; an odd last byte becomes U+FFFD. Files keep UTF-8 text
// in memory, so UTF-16 is turned into it where the file is read.
std::string utf16FileToUtf8(const char* bytes, size_t size);

// Without leading and trailing characters of " \t\r\n".
std::wstring trim(const std::wstring& text);

// Only "A"-"Z" and "a"-"z" are mapped, whatever the user's locale.
std::wstring toLowerCase(const std::wstring& text);
std::wstring toUpperCase(const std::wstring& text);

// Every occurrence of from replaced by to; inserted text is never searched
// again. An empty from returns the text unchanged.
std::wstring replaceAll(const std::wstring& text, const std::wstring& from, const std::wstring& to);

// Character-code order of the lower-cased texts.
bool lessNoCase(const std::wstring& a, const std::wstring& b);

} // namespace qwk
