/*
 * Lays out one line of text from its string to the line handed to the renderer. The constructor
 * decodes the string into font codes, layoutGlyphs computes the offset of each glyph and the size
 * of the line, fitLength scales that size, and justify places the line in its text block. The
 * steps must run in this order, since each works on the width and height left by the one before.
 * getBounds and createRnCharLine then only read the result.
 */
#include "noderuntime/CharLine.h"

#include "base/BoundingBox.h"
#include "render/GlFont.h"
#include "render/RnText.h"

namespace vrml {

namespace {

constexpr uint32_t kSpace = 32;

// Continuation bytes a lead byte asks for; 0 for a byte that starts nothing.
int continuationCount(uint32_t lead)
{
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return 0;
}

// Codes beyond the advance table count as having no width, which keeps the read within its bounds.
double advanceOf(const float* advances, uint16_t code)
{
    return code < GlFont::kCodeCount ? advances[code] : 0.0;
}

} // namespace

// The entries 0xC3 0xA9 give (0x03 << 6) | 0x29 = 0xE9, one character. Entries above 0xFF are
// taken as whole characters. A broken or cut-off sequence yields its lead byte alone, and the loop
// then looks at the following entries one by one.
std::vector<uint32_t> decodeTextChars(const std::wstring& text)
{
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t lead = static_cast<uint32_t>(text[i]);
        const int more = lead <= 0xFF ? continuationCount(lead) : 0;
        bool wellFormed = more > 0 && i + size_t(more) < text.size();
        // The mask strips the length marker from the lead byte, leaving 5, 4 or 3 payload bits for
        // 1, 2 or 3 continuation bytes.
        uint32_t value = more > 0 ? lead & (0x3Fu >> more) : lead;
        for (int k = 1; wellFormed && k <= more; ++k) {
            const uint32_t next = static_cast<uint32_t>(text[i + size_t(k)]);
            wellFormed = next >= 0x80 && next <= 0xBF;
            value = (value << 6) | (next & 0x3F);
        }
        if (wellFormed) {
            out.push_back(value);
            i += size_t(more);
        } else {
            out.push_back(lead);
        }
    }
    return out;
}

CharLine::CharLine(const std::wstring& text, GlFont& font)
{
    const int64_t first = font.firstChar;
    const int64_t end = first + font.glyphCount;
    // The range test runs on the whole value, so that no character can be
    // narrowed into another code below.
    for (uint32_t c : decodeTextChars(text)) {
        const bool drawn = c != 0 && int64_t(c) >= first && int64_t(c) < end;
        chars.push_back(static_cast<uint16_t>(drawn ? c : kSpace));
    }
    offsetsX.assign(chars.size(), 0.0);
    offsetsY.assign(chars.size(), 0.0);
}

// Offsets are relative to where the pen stands after the previous glyph's advance, not to the
// start of the line. The scales return to 1 here, so a new layout discards an earlier fitLength.
void CharLine::layoutGlyphs(bool isHorizontal, bool isLeftToRight, bool isTopToBottom, GlFont& font)
{
    horizontal = isHorizontal;
    leftToRight = isLeftToRight;
    topToBottom = isTopToBottom;
    scaleX = 1.0;
    scaleY = 1.0;
    edgeX = 0.0;
    edgeY = 0.0;
    width = 0.0;
    height = 0.0;
    const size_t n = chars.size();
    if (n == 0)
        return;
    const double lineHeight = font.lineHeight;
    auto ax = [&](size_t i) { return advanceOf(font.advanceX, chars[i]); };
    auto ay = [&](size_t i) { return advanceOf(font.advanceY, chars[i]); };
    if (horizontal) {
        for (size_t i = 0; i < n; ++i) {
            width += ax(i);
            // Running right to left with advances 5 and 3, the first offset is -5 and the pen ends
            // at 0; the second is -3 - 5 = -8, so that glyph spans -8 to -5.
            if (leftToRight) {
                offsetsX[i] = 0.0;
                offsetsY[i] = 0.0;
            } else {
                // Each glyph goes to the left of the one drawn before it.
                offsetsX[i] = -ax(i) - (i > 0 ? ax(i - 1) : 0.0);
                offsetsY[i] = -ay(i) - (i > 0 ? ay(i - 1) : 0.0);
            }
        }
        height = lineHeight;
        return;
    }
    const double column = font.columnWidth;
    width = column;
    height = double(n) * lineHeight;
    // Left margin that centres a glyph in the column.
    auto cx = [&](size_t i) { return (column - ax(i)) * 0.5; };
    const double step = topToBottom ? -lineHeight : lineHeight;
    for (size_t i = 0; i < n; ++i) {
        if (i == 0) {
            offsetsX[0] = cx(0);
            offsetsY[0] = topToBottom ? -lineHeight : 0.0;
        } else {
            // Undoes the previous margin and advance before applying the new margin. In a column
            // of 10 with advances 6 and 4, the margins are 2 and 3, the pen stands at 8, and the
            // offset 3 - 2 - 6 = -5 takes it to 3.
            offsetsX[i] = cx(i) - cx(i - 1) - ax(i - 1);
            offsetsY[i] = step - ay(i - 1);
        }
    }
}

// An extent of 20 with length 30 and limit 24 becomes 24 at scale 1.2; with limit 10 and no length
// it becomes 10 at scale 0.5. Zero or negative arguments count as not given. An empty line returns
// early, which also avoids dividing by zero.
void CharLine::fitLength(double maxExtent, double length, bool isHorizontal)
{
    double m = maxExtent < 0.0 ? 0.0 : maxExtent;
    double l = length < 0.0 ? 0.0 : length;
    if (width == 0.0 || height == 0.0)
        return;
    if (m > 0.0 && l > m)
        l = m;
    if (m == 0.0 && l == 0.0)
        return;
    double& extent = isHorizontal ? width : height;
    double& scale = isHorizontal ? scaleX : scaleY;
    if (l > 0.0) {
        scale *= l / extent;
        extent = l;
    } else if (m > 0.0 && m < extent) {
        scale *= m / extent;
        extent = m;
    }
}

void CharLine::justify(int major, int minor, bool isHorizontal, bool isLeftToRight, bool isTopToBottom,
                       double /*maxWidth*/, double /*maxHeight*/, double sumWidth, double sumHeight,
                       int index, int count, double spacing)
{
    const int majorCode = major == 2 || major == 3 ? major : 1;
    const int minorCode = minor == 0 || minor == 2 || minor == 3 ? minor : 1;
    const double w = width;
    const double h = height;
    if (isHorizontal) {
        if (isLeftToRight) {
            edgeX = majorCode == 1 ? 0.0 : majorCode == 2 ? -0.5 * w : -w;
            penX = edgeX;
        } else {
            // Running right to left, the pen starts at the right edge of the box, so penX is edgeX
            // + w in each case.
            edgeX = majorCode == 1 ? -w : majorCode == 2 ? -0.5 * w : 0.0;
            penX = majorCode == 1 ? 0.0 : majorCode == 2 ? 0.5 * w : w;
        }
        const int k = isTopToBottom ? count - 1 - index : index;
        double offset = 0.0;
        if (isTopToBottom)
            offset = minorCode == 0   ? h - sumHeight
                     : minorCode == 1 ? -sumHeight
                     : minorCode == 2 ? -0.5 * sumHeight
                                      : 0.0;
        else
            offset = minorCode == 2 ? -0.5 * sumHeight : minorCode == 3 ? -sumHeight : 0.0;
        edgeY = spacing * k * h + offset;
        penY = edgeY;
        return;
    }
    if (isTopToBottom) {
        edgeY = majorCode == 1 ? -h : majorCode == 2 ? -0.5 * h : 0.0;
        penY = majorCode == 1 ? 0.0 : majorCode == 2 ? 0.5 * h : h;
    } else {
        edgeY = majorCode == 1 ? 0.0 : majorCode == 2 ? -0.5 * h : -h;
        penY = edgeY;
    }
    // Columns have no separate FIRST case: minor 0 falls through to the BEGIN offset.
    const int k = isLeftToRight ? index : count - 1 - index;
    double offset = 0.0;
    if (minorCode == 2)
        offset = -0.5 * sumWidth;
    else if (minorCode == 3)
        offset = isLeftToRight ? -sumWidth : 0.0;
    else
        offset = isLeftToRight ? 0.0 : -sumWidth;
    edgeX = spacing * k * w + offset;
    penX = edgeX;
}

// Needs the edges set by justify. An edgeY of 0 with height 2 gives a box from -1 to 2.
void CharLine::getBounds(qwk::DBoundingBox& out) const
{
    out.reset();
    out.extend(qwk::Point3D(edgeX, edgeY - 0.5 * height, 0.0));
    out.extend(qwk::Point3D(edgeX + width, edgeY + height, 0.0));
}

// The flag is true just for the direction in which layoutGlyphs leaves all offsets at zero.
RnCharLine* CharLine::createRnCharLine() const
{
    return new RnCharLine(horizontal && leftToRight, penX, penY, scaleX, scaleY, chars, offsetsX, offsetsY);
}

} // namespace vrml
