/*
 * Converts colours to and from text, either as three numbers or as a name from a fixed table.
 * Table positions are passed around as indexes from 1, so 0 is free to mean that no name applies.
 * NColor3I::fromText tries the name first and the rgb form second, and its toText picks the form
 * by the index alone. The lookups, in both directions, go through the one table, and both readers
 * share the same token splitting.
 */
#include "docmodel/ColorNames.h"

#include "base/NumberText.h"
#include "base/ValueRecords.h"

namespace qwk {

namespace {

// One name with its colour; the byte order puts red lowest, so the hex digits read as blue, green,
// red.
struct ColorNameEntry {
    const wchar_t* name;
    // Red in bits 0-7, green in bits 8-15, blue in bits 16-23.
    uint32_t rgb;
};

// Entries 1 to 147 are the CSS colour keywords in their alphabetical order,
// 148 is "none". Named colour values store the index, so the order is fixed.
const ColorNameEntry* colorNameTable()
{
    // The array has a fixed size, so a missing row would compile and leave a null name at the end,
    // which the comparison in lookupColorName would then read. Some colours occur twice, such as
    // aqua (3) and cyan (21), so a name can't be recovered from the colour and the index has to be
    // kept.
    static const ColorNameEntry table[kColorNameCount] = {
        {L"aliceblue", 0xFFF8F0},
        {L"antiquewhite", 0xD7EBFA},
        {L"aqua", 0xFFFF00},
        {L"aquamarine", 0xD4FF7F},
        {L"azure", 0xFFFFF0},
        {L"beige", 0xDCF5F5},
        {L"bisque", 0xC4E4FF},
        {L"black", 0x000000},
        {L"blanchedalmond", 0xCDEBFF},
        {L"blue", 0xFF0000},
        {L"blueviolet", 0xE22B8A},
        {L"brown", 0x2A2AA5},
        {L"burlywood", 0x87B8DE},
        {L"cadetblue", 0xA09E5F},
        {L"chartreuse", 0x00FF7F},
        {L"chocolate", 0x1E69D2},
        {L"coral", 0x507FFF},
        {L"cornflowerblue", 0xED9564},
        {L"cornsilk", 0xDCF8FF},
        {L"crimson", 0x3C14DC},
        {L"cyan", 0xFFFF00},
        {L"darkblue", 0x8B0000},
        {L"darkcyan", 0x8B8B00},
        {L"darkgoldenrod", 0x0B86B8},
        {L"darkgray", 0xA9A9A9},
        {L"darkgreen", 0x006400},
        {L"darkgrey", 0xA9A9A9},
        {L"darkkhaki", 0x6BB7BD},
        {L"darkmagenta", 0x8B008B},
        {L"darkolivegreen", 0x2F6B55},
        {L"darkorange", 0x008CFF},
        {L"darkorchid", 0xCC3299},
        {L"darkred", 0x00008B},
        {L"darksalmon", 0x7A96E9},
        {L"darkseagreen", 0x8FBC8F},
        {L"darkslateblue", 0x8B3D48},
        {L"darkslategray", 0x4F4F2F},
        {L"darkslategrey", 0x4F4F2F},
        {L"darkturquoise", 0xD1CE00},
        {L"darkviolet", 0xD30094},
        {L"deeppink", 0x9314FF},
        {L"deepskyblue", 0xFFBF00},
        {L"dimgray", 0x696969},
        {L"dimgrey", 0x696969},
        {L"dodgerblue", 0xFF901E},
        {L"firebrick", 0x2222B2},
        {L"floralwhite", 0xF0FAFF},
        {L"forestgreen", 0x228B22},
        {L"fuchsia", 0xFF00FF},
        {L"gainsboro", 0xDCDCDC},
        {L"ghostwhite", 0xFFF8F8},
        {L"gold", 0x00D7FF},
        {L"goldenrod", 0x20A5DA},
        {L"gray", 0x808080},
        {L"grey", 0x808080},
        {L"green", 0x008000},
        {L"greenyellow", 0x2FFFAD},
        {L"honeydew", 0xF0FFF0},
        {L"hotpink", 0xB469FF},
        {L"indianred", 0x5C5CCD},
        {L"indigo", 0x82004B},
        {L"ivory", 0xF0FFFF},
        {L"khaki", 0x8CE6F0},
        {L"lavender", 0xFAE6E6},
        {L"lavenderblush", 0xF5F0FF},
        {L"lawngreen", 0x00FC7C},
        {L"lemonchiffon", 0xCDFAFF},
        {L"lightblue", 0xE6D8AD},
        {L"lightcoral", 0x8080F0},
        {L"lightcyan", 0xFFFFE0},
        {L"lightgoldenrodyellow", 0xD2FAFA},
        {L"lightgray", 0xD3D3D3},
        {L"lightgreen", 0x90EE90},
        {L"lightgrey", 0xD3D3D3},
        {L"lightpink", 0xC1B6FF},
        {L"lightsalmon", 0x7AA0FF},
        {L"lightseagreen", 0xAAB220},
        {L"lightskyblue", 0xFACE87},
        {L"lightslategray", 0x998877},
        {L"lightslategrey", 0x998877},
        {L"lightsteelblue", 0xDEC4B0},
        {L"lightyellow", 0xE0FFFF},
        {L"lime", 0x00FF00},
        {L"limegreen", 0x32CD32},
        {L"linen", 0xE6F0FA},
        {L"magenta", 0xFF00FF},
        {L"maroon", 0x000080},
        {L"mediumaquamarine", 0xAACD66},
        {L"mediumblue", 0xCD0000},
        {L"mediumorchid", 0xD355BA},
        {L"mediumpurple", 0xDB7093},
        {L"mediumseagreen", 0x71B33C},
        {L"mediumslateblue", 0xEE687B},
        {L"mediumspringgreen", 0x9AFA00},
        {L"mediumturquoise", 0xCCD148},
        {L"mediumvioletred", 0x8515C7},
        {L"midnightblue", 0x701919},
        {L"mintcream", 0xFAFFF5},
        {L"mistyrose", 0xE1E4FF},
        {L"moccasin", 0xB5E4FF},
        {L"navajowhite", 0xADDEFF},
        {L"navy", 0x800000},
        {L"oldlace", 0xE6F5FD},
        {L"olive", 0x008080},
        {L"olivedrab", 0x238E6B},
        {L"orange", 0x00A5FF},
        {L"orangered", 0x0045FF},
        {L"orchid", 0xD670DA},
        {L"palegoldenrod", 0xAAE8EE},
        {L"palegreen", 0x98FB98},
        {L"paleturquoise", 0xEEEEAF},
        {L"palevioletred", 0x9370DB},
        {L"papayawhip", 0xD5EFFF},
        {L"peachpuff", 0xB9DAFF},
        {L"peru", 0x3F85CD},
        {L"pink", 0xCBC0FF},
        {L"plum", 0xDDA0DD},
        {L"powderblue", 0xE6E0B0},
        {L"purple", 0x800080},
        {L"red", 0x0000FF},
        {L"rosybrown", 0x8F8FBC},
        {L"royalblue", 0xE16941},
        {L"saddlebrown", 0x13458B},
        {L"salmon", 0x7280FA},
        {L"sandybrown", 0x60A4F4},
        {L"seagreen", 0x578B2E},
        {L"seashell", 0xEEF5FF},
        {L"sienna", 0x2D52A0},
        {L"silver", 0xC0C0C0},
        {L"skyblue", 0xEBCE87},
        {L"slateblue", 0xCD5A6A},
        {L"slategray", 0x908070},
        {L"slategrey", 0x908070},
        {L"snow", 0xFAFAFF},
        {L"springgreen", 0x7FFF00},
        {L"steelblue", 0xB48246},
        {L"tan", 0x8CB4D2},
        {L"teal", 0x808000},
        {L"thistle", 0xD8BFD8},
        {L"tomato", 0x4763FF},
        {L"turquoise", 0xD0E040},
        {L"violet", 0xEE82EE},
        {L"wheat", 0xB3DEF5},
        {L"white", 0xFFFFFF},
        {L"whitesmoke", 0xF5F5F5},
        {L"yellow", 0x00FFFF},
        {L"yellowgreen", 0x32CD9A},
        {L"none", 0x000000},
    };
    return table;
}

// Turns the index counted from 1 into a table position; 0, the index of a colour without a name,
// gives null like any other index out of range.
const ColorNameEntry* entryAt(int index)
{
    if (index < 1 || index > kColorNameCount)
        return nullptr;
    return colorNameTable() + (index - 1);
}

// Each cast keeps the lowest byte after the shift: 0xFFF8F0 gives red 240, green 248 and blue 255.
Color3I colorOf(uint32_t rgb)
{
    return Color3I(static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                   static_cast<uint8_t>(rgb >> 16));
}

// Parentheses are not separators, so a caller has to cut them off before splitting, as
// NColor3I::fromText does.
bool isColorSeparator(wchar_t c)
{
    return c == L'\t' || c == L'\n' || c == L'\r' || c == L' ' || c == L',';
}

// Red, green and blue from the first three colour tokens, each read as a
// decimal integer and cut to its lowest 8 bits; false with fewer tokens.
bool readColorTokens(const std::wstring& text, Color3I& color)
{
    std::vector<std::wstring> tokens;
    splitColorTokens(text, tokens);
    if (tokens.size() < 3)
        return false;
    // A number too large for a byte wraps instead of being clamped, so 300 becomes 44. Tokens
    // after the third are ignored.
    color.r = static_cast<uint8_t>(textToInt(tokens[0]));
    color.g = static_cast<uint8_t>(textToInt(tokens[1]));
    color.b = static_cast<uint8_t>(textToInt(tokens[2]));
    return true;
}

// Goes through intToText to get decimal digits; adding the byte straight to the string would
// append the character with that code, an A for 65.
void appendByte(std::wstring& out, uint8_t value)
{
    out += intToText(value);
}

} // namespace

int lookupColorName(const std::wstring& name, Color3I& color)
{
    // Set before any search, so that both returns of 0 leave black behind and not the caller's
    // earlier colour.
    color = Color3I(0, 0, 0);
    if (name.empty())
        return 0;
    const ColorNameEntry* table = colorNameTable();
    // A plain scan from the front, which does not depend on sorted rows: grey stands before green
    // and none comes last, so a binary search could miss names. For blue the loop stops at i = 9
    // and returns 10.
    for (int i = 0; i < kColorNameCount; ++i) {
        if (name == table[i].name) {
            color = colorOf(table[i].rgb);
            return i + 1;
        }
    }
    return 0;
}

std::wstring colorNameByIndex(int index)
{
    const ColorNameEntry* entry = entryAt(index);
    return entry ? std::wstring(entry->name) : std::wstring();
}

Color3I colorByIndex(int index)
{
    const ColorNameEntry* entry = entryAt(index);
    return entry ? colorOf(entry->rgb) : Color3I(0, 0, 0);
}

// A run of separators counts as one, so "1,, 2" gives two tokens and never an empty one. The list
// is not cleared first; tokens already in it stay in front.
void splitColorTokens(const std::wstring& text, std::vector<std::wstring>& tokens)
{
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        while (i < n && isColorSeparator(text[i]))
            ++i;
        const size_t start = i;
        while (i < n && !isColorSeparator(text[i]))
            ++i;
        if (i > start)
            tokens.emplace_back(text, start, i - start);
    }
}

std::wstring Color3I::toText() const
{
    std::wstring out;
    appendByte(out, r);
    out += L' ';
    appendByte(out, g);
    out += L' ';
    appendByte(out, b);
    return out;
}

// The result is dropped on purpose of the contract: with fewer than three tokens the colour keeps
// its earlier value, unlike NColor3I::fromText, which falls back to black.
void Color3I::fromText(const std::wstring& text)
{
    readColorTokens(text, *this);
}

std::wstring NColor3I::toText() const
{
    // The name wins over the stored colour, so a new colour shows in the text only once index is
    // set to 0. An index above 148 gives empty text.
    if (index >= 1)
        return colorNameByIndex(index);
    std::wstring out = L"rgb(";
    appendByte(out, color.r);
    out += L',';
    appendByte(out, color.g);
    out += L',';
    appendByte(out, color.b);
    out += L')';
    return out;
}

void NColor3I::fromText(const std::wstring& text)
{
    Color3I found;
    index = lookupColorName(text, found);
    // Takes the colour from the table for a known name and black for index 0, so text that is
    // neither a name nor a readable rgb form ends as black without a name.
    color = colorByIndex(index);
    if (index != 0)
        return;
    // "rgb(" r g b ")" exactly: lower case, no blank before the parenthesis
    // and none after it; percentages are read as plain numbers.
    const size_t n = text.size();
    // The length test comes first and keeps n - 5 from wrapping below zero. For "rgb(255,0,0)" n
    // is 12, and the 7 characters from position 4 are "255,0,0". With only two numbers, as in
    // "rgb(1,2)", the colour stays black.
    if (n > 6 && text.compare(0, 4, L"rgb(") == 0 && text[n - 1] == L')') {
        Color3I read;
        if (readColorTokens(text.substr(4, n - 5), read))
            color = read;
    }
}

} // namespace qwk
