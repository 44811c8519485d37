#include "render/GlFont.h"

namespace vrml {

GlFont::GlFont(const std::wstring& face, int sizeValue, int weightValue, bool italicValue,
               float extrusionValue)
    : faceName(face), size(sizeValue), weight(weightValue), italic(italicValue), extrusion(extrusionValue)
{
}

void GlFont::updateColumnWidth()
{
    columnWidth = 0.0f;
    for (int c = 'A'; c <= 'Z'; ++c)
        if (advanceX[c] > columnWidth)
            columnWidth = advanceX[c];
}

} // namespace vrml
