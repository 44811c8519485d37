// One outline font of the renderer: its face and style, and the per-character
// advances from which Text lines are laid out and drawn.
#pragma once

#include <cstdint>
#include <string>

namespace vrml {

class OpenGl;

class GlFont {
  public:
    static constexpr int kCodeCount = 256;

    GlFont(const std::wstring& faceName, int size, int weight, bool italic, float extrusion);
    // Deletes the font's display lists with the context current; nothing
    // when the context can no longer be made current (the renderer closing).
    virtual ~GlFont();

    // columnWidth := the largest x advance of "A" to "Z" (at least 0).
    void updateColumnWidth();

    std::wstring faceName;
    // Character height in logical units; always 12.
    int size;
    // 400 normal, 700 bold.
    int weight;
    bool italic;
    // Depth of the outline glyphs.
    float extrusion;
    // Per character code, the glyph's cell increment in glyph units; 0 for
    // codes without a glyph.
    float advanceX[kCodeCount] = {};
    float advanceY[kCodeCount] = {};
    float columnWidth = 0.0f;
    // The metric scale of the glyph units.
    float lineHeight = 1.0f;
    // First of the font's display lists; 0 until they are built.
    uint32_t listBase = 0;
    int firstChar = 0;
    int glyphCount = 128;
    // Whose context holds the lists; set when they are built.
    OpenGl* openGl = nullptr;
};

} // namespace vrml
