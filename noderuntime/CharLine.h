// One line of a Text node during its layout: glyph offsets along one of four
// writing directions, fitting to a length, justification in the text block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qwk {
struct DBoundingBox;
}

namespace vrml {

class GlFont;
class RnCharLine;

// The characters of a string whose wchar_t entries hold UTF-8 bytes: a
// well-formed sequence is one character, any other byte one of its own value.
std::vector<uint32_t> decodeTextChars(const std::wstring& text);

class CharLine {
  public:
    // Characters outside the font's glyph range, and NUL, become spaces.
    CharLine(const std::wstring& text, GlFont& font);
    virtual ~CharLine() = default;

    // Pen offsets per glyph in font units; width and height in font units.
    void layoutGlyphs(bool horizontal, bool leftToRight, bool topToBottom, GlFont& font);
    // Stretches or compresses the line along its direction to the length,
    // limited by maxExtent; only compresses to maxExtent without a length.
    void fitLength(double maxExtent, double length, bool horizontal);
    // Pen and box edges in the text block. Major 2 MIDDLE, 3 END, else BEGIN;
    // minor 0 FIRST, 2 MIDDLE, 3 END, else BEGIN.
    void justify(int major, int minor, bool horizontal, bool leftToRight, bool topToBottom, double maxWidth,
                 double maxHeight, double sumWidth, double sumHeight, int index, int count, double spacing);
    // The line's box, reaching half a line below its edge.
    void getBounds(qwk::DBoundingBox& out) const;
    // A render line the caller hands to its RnText.
    RnCharLine* createRnCharLine() const;

    bool horizontal = true;
    bool leftToRight = true;
    bool topToBottom = true;
    double penX = 0.0;
    double penY = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double edgeX = 0.0;
    double edgeY = 0.0;
    double width = 0.0;
    double height = 0.0;
    std::vector<uint16_t> chars;
    std::vector<double> offsetsX;
    std::vector<double> offsetsY;
};

} // namespace vrml
