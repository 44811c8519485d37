/*
 * Packs texts end to end in one string and records where each ends, so a text runs from the end of
 * the one before it to its own. Both add forms append, and wideAt widens what at finds. The two
 * free functions cut UTF-8 text at character boundaries.
 */
#include "appframe/GridTextStore.h"

void GridTextStore::clear()
{
    m_bytes.clear();
    m_ends.clear();
}

void GridTextStore::reserve(std::size_t texts, std::size_t bytes)
{
    m_ends.reserve(texts);
    m_bytes.reserve(bytes);
}

void GridTextStore::add(const std::wstring& text)
{
    for (wchar_t c : text)
        m_bytes.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    // An empty text adds an end too, which keeps the indices in step.
    m_ends.push_back(static_cast<uint32_t>(m_bytes.size()));
}

void GridTextStore::add(std::string_view bytes)
{
    m_bytes.append(bytes);
    m_ends.push_back(static_cast<uint32_t>(m_bytes.size()));
}

// The view points into m_bytes, so use it before the next add or clear.
std::string_view GridTextStore::at(int index) const
{
    if (index < 0 || index >= count())
        return {};
    // After "ab", "" and "c" the ends are 2, 2, 3: text 2 begins at 2 and is 1 byte long.
    const uint32_t begin = index == 0 ? 0 : m_ends[index - 1];
    return std::string_view(m_bytes).substr(begin, m_ends[index] - begin);
}

std::wstring GridTextStore::wideAt(int index) const
{
    const std::string_view bytes = at(index);
    std::wstring wide(bytes.size(), L'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        wide[i] = static_cast<unsigned char>(bytes[i]);
    // The unsigned cast above keeps byte 0xC3 as 0x00C3 instead of a sign-extended value.
    return wide;
}

std::size_t utf8PrefixLength(std::string_view text, int maxChars)
{
    std::size_t i = 0;
    for (int chars = 0; i < text.size(); ++chars) {
        if (chars == maxChars)
            return i;
        ++i;
        // Continuation bytes (10xxxxxx) belong to the character before them.
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

std::wstring cutToCharacters(const std::wstring& text, int maxChars)
{
    std::size_t i = 0;
    for (int chars = 0; i < text.size(); ++chars) {
        if (chars == maxChars)
            return text.substr(0, i);
        ++i;
        // Skips continuation bytes: C3 A9 62 cut to one character keeps C3 A9.
        while (i < text.size() && (text[i] & 0xC0) == 0x80)
            ++i;
    }
    return text;
}
