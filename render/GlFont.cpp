/*
 * Releases a font's display lists when the font dies and derives its column width from the
 * advances.
 */
#include "render/GlFont.h"

#include "render/CurrentScope.h"

#include <GL/gl.h>

namespace vrml {

GlFont::GlFont(const std::wstring& face, int sizeValue, int weightValue, bool italicValue,
               float extrusionValue)
    : faceName(face), size(sizeValue), weight(weightValue), italic(italicValue), extrusion(extrusionValue)
{
}

GlFont::~GlFont()
{
    // Without built lists nothing is owed to OpenGL, so no context is made current.
    if (listBase == 0 || !openGl)
        return;
    CurrentScope scope(*openGl);
    if (!scope.ok())
        return;
    glDeleteLists(listBase, glyphCount);
    checkGlError();
}

void GlFont::updateColumnWidth()
{
    // Starting at zero also clears an earlier result.
    columnWidth = 0.0f;
    for (int c = 'A'; c <= 'Z'; ++c)
        if (advanceX[c] > columnWidth)
            columnWidth = advanceX[c];
}

} // namespace vrml
