// How the renderer draws a text record: each laid-out line through the
// display lists of its font, whole or glyph by glyph.
#include "render/ErGeometry.h"
#include "render/FontMan.h"
#include "render/GlFont.h"
#include "render/OgRenderer.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace vrml {

namespace {

bool inRange(const GlFont& font, uint16_t code)
{
    return code >= font.firstChar && code < font.firstChar + font.glyphCount;
}

void placeLine(const ErCharLine& line)
{
    glPushMatrix();
    glTranslated(line.x, line.y, 0.0);
    glScaled(line.scaleX, line.scaleY, line.scaleY);
}

void endLine()
{
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glPopMatrix();
    checkGlError();
}

// One list call for the line: codes outside the font's range go through
// list 0, which draws nothing and does not move the pen.
void drawWholeLine(const ErCharLine& line, const GlFont& font)
{
    if (line.chars.empty())
        return;
    std::vector<uint8_t> codes;
    codes.reserve(line.chars.size());
    for (uint16_t c : line.chars)
        codes.push_back(inRange(font, c) ? static_cast<uint8_t>(c - font.firstChar) : 0);
    placeLine(line);
    GLint savedBase = 0;
    glGetIntegerv(GL_LIST_BASE, &savedBase);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glListBase(font.listBase);
    glCallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
    glListBase(static_cast<GLuint>(savedBase));
    endLine();
}

// Glyph by glyph: a character's offsets move the pen before its glyph, on
// top of the advances; characters outside the font's range are skipped.
void drawCharacters(const ErCharLine& line, const GlFont& font)
{
    placeLine(line);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    for (size_t i = 0; i < line.chars.size(); ++i) {
        const uint16_t c = line.chars[i];
        if (!inRange(font, c))
            continue;
        const double dx = i < line.offsetsX.size() ? line.offsetsX[i] : 0.0;
        const double dy = i < line.offsetsY.size() ? line.offsetsY[i] : 0.0;
        if (dx != 0.0 || dy != 0.0)
            glTranslated(dx, dy, 0.0);
        glCallList(font.listBase + (c - font.firstChar));
    }
    endLine();
}

} // namespace

void OgRenderer::drawText(const ErText& text)
{
    const GlFont* font = text.font ? text.font : (fonts_ ? fonts_->defaultFont() : nullptr);
    // A font that failed, or whose lists are not built, draws nothing.
    if (!font || font->listBase == 0)
        return;
    checkGlError();
    glPushAttrib(GL_ENABLE_BIT);
    glShadeModel(GL_SMOOTH);
    // Object-linear generation lays a texture over the glyphs by x and y.
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    checkGlError();
    for (const auto& line : text.lines) {
        if (line->wholeLine)
            drawWholeLine(*line, *font);
        else
            drawCharacters(*line, *font);
    }
    checkGlError();
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glPopAttrib();
    restoreListState();
}

} // namespace vrml
