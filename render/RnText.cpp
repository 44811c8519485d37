/*
 * Holds a text node's laid-out lines and asks the font manager for its font again on every
 * request.
 */
#include "render/RnText.h"

#include "render/FontMan.h"
#include "render/RenderMan.h"

#include <utility>

namespace vrml {

RnCharLine::RnCharLine(bool whole, double px, double py, double sx, double sy,
                       std::vector<uint16_t> characters, std::vector<double> dx, std::vector<double> dy)
    : wholeLine(whole), x(px), y(py), scaleX(sx), scaleY(sy), chars(std::move(characters)),
      offsetsX(std::move(dx)), offsetsY(std::move(dy))
{
}

RnText::RnText(PNode* owner, RenderMan* manager, int32_t typeCode) : RnGeometry(owner, manager, typeCode) {}

RnText::~RnText() = default;

void RnText::clearLines()
{
    lines.clear();
}

GlFont* RnText::getFont()
{
    // Without a render manager there is no font manager to ask, so the stored font is cleared too
    // and no earlier result stays behind.
    if (!renderMan()) {
        font = nullptr;
        return font;
    }
    FontMan& fonts = renderMan()->fontMan();
    font = hasFontStyle ? fonts.findFont(family, style, language) : fonts.defaultFont();
    return font;
}

} // namespace vrml
