// The cell texts of a grid in one packed byte buffer: a grid of a million
// rows holds its texts without an object per cell. Used by CtrlQwkGrid's model hooks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Texts are the core's UTF-8 bytes (one per wchar_t of its wide strings),
// appended in row order and read back by index.
class GridTextStore {
  public:
    void clear();
    void reserve(std::size_t texts, std::size_t bytes);
    // Appends the low byte of every character.
    void add(const std::wstring& text);
    void add(std::string_view bytes);
    int count() const { return static_cast<int>(m_ends.size()); }
    std::string_view at(int index) const;
    std::wstring wideAt(int index) const;
    std::size_t byteSize() const { return m_bytes.size(); }

  private:
    std::string m_bytes;
    std::vector<uint32_t> m_ends;
};

// The byte length of the first maxChars UTF-8 characters of text: a cut there
// never splits a multi-byte character.
std::size_t utf8PrefixLength(std::string_view text, int maxChars);
// The same for the core's wide text (one UTF-8 byte per character).
std::wstring cutToCharacters(const std::wstring& text, int maxChars);
