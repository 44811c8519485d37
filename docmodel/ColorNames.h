// The table of the 148 colour names (the CSS colour keywords and "none") that
// named colours refer to by index, and the token splitting of colour texts.
#pragma once

#include <string>
#include <vector>

namespace qwk {

struct Color3I;

// Indexes run from 1 to kColorNameCount; the last one is "none" (black).
inline constexpr int kColorNameCount = 148;

// The index of the entry named exactly (case-sensitive, untrimmed) name, and
// its colour in color; 0 and black when the name is empty or unknown.
int lookupColorName(const std::wstring& name, Color3I& color);
// "" for an index outside 1 to 148.
std::wstring colorNameByIndex(int index);
// Black for an index outside 1 to 148.
Color3I colorByIndex(int index);

// Appends the maximal runs of characters other than tab, line feed, carriage
// return, blank and comma.
void splitColorTokens(const std::wstring& text, std::vector<std::wstring>& tokens);

} // namespace qwk
