// Glyph outlines of one font face compiled into OpenGL display lists: each
// glyph filled front and back, its sides extruded, and the pen moved on.
#pragma once

#include <cstdint>

namespace vrml {

class FontFace;
class GlFont;

// Compiles, with the context current, list (listBase + code) for every code
// of 0 to 126: the glyph's outline in em units (the em square is 1.0), a
// front face at z = 0, a back face at z = -font.extrusion and the sides
// between them, then a translation by the font's x advance for the code. A
// code the face does not map gets an empty list, and so does code 127.
// False when a glyph cannot be loaded or filled; the lists compiled so far
// are then left as they are.
bool buildGlyphLists(const FontFace& face, const GlFont& font, uint32_t listBase);

} // namespace vrml
