// Building a font's display lists: the 128 lists are reserved on the
// wrapper's context and the glyphs compiled from the face the metrics used.
#include "render/CurrentScope.h"
#include "render/FontFace.h"
#include "render/FontSource.h"
#include "render/GlFont.h"
#include "render/GlyphOutlines.h"

#include <GL/gl.h>

#include <memory>
#include <optional>

namespace vrml {

bool OpenGl::buildFont(GlFont& font)
{
    if (font.listBase != 0)
        return true;
    CurrentScope scope(*this);
    if (!scope.ok())
        return false;
    const GLuint base = glGenLists(font.glyphCount);
    checkGlError();
    if (base == 0)
        return false;
    font.listBase = base;
    font.firstChar = 0;
    font.openGl = this;
    const std::optional<FontFile> file = findFontFile(font.faceName, font.weight, font.italic);
    const std::unique_ptr<FontFace> face = file ? FontFace::open(*file) : nullptr;
    const bool built = face && buildGlyphLists(*face, font, base);
    checkGlError();
    if (!built) {
        // A font without lists draws nothing; half-built lists are not kept.
        glDeleteLists(base, font.glyphCount);
        checkGlError();
        font.listBase = 0;
    }
    return built;
}

} // namespace vrml
