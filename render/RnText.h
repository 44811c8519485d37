// The render node of a Text geometry: its laid-out lines and the font chosen
// for them, as the Text runtime leaves them after each layout.
#pragma once

#include "render/GeometryNodes.h"
#include "render/TextValues.h"

#include <memory>
#include <vector>

namespace vrml {

class GlFont;

class RnText : public RnGeometry, public TextValues {
  public:
    RnText(PNode* owner, RenderMan* manager, int32_t typeCode = kRnText);
    ~RnText() override;

    void clearLines();
    // With a font style, the font manager's font for (family, style,
    // language); without one, its default font. Stored and returned; null
    // when the manager holds no font.
    GlFont* getFont();

    std::vector<std::unique_ptr<RnCharLine>> lines;
};

inline RnText* asRnText(RenderNode* n)
{
    return dynamic_cast<RnText*>(n);
}

} // namespace vrml
