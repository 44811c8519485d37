// The render node of a Text geometry: its laid-out lines and the font chosen
// for them, as the Text runtime leaves them after each layout.
#pragma once

#include "base/BoundingBox.h"
#include "base/StringList.h"
#include "render/GeometryNodes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vrml {

class GlFont;

// One laid-out line. A whole line (horizontal, left to right) is drawn as one
// string; any other line character by character with the offsets.
class RnCharLine {
  public:
    RnCharLine(bool wholeLine, double x, double y, double scaleX, double scaleY, std::vector<uint16_t> chars,
               std::vector<double> offsetsX, std::vector<double> offsetsY);
    virtual ~RnCharLine() = default;

    bool wholeLine;
    double x;
    double y;
    double scaleX;
    double scaleY;
    std::vector<uint16_t> chars;
    std::vector<double> offsetsX;
    std::vector<double> offsetsY;
};

class RnText : public RnGeometry {
  public:
    RnText(PNode* owner, RenderMan* manager, int32_t typeCode = kRnText);
    ~RnText() override;

    void clearLines();
    // With a font style, the font manager's font for (family, style,
    // language); without one, its default font. Stored and returned; null
    // when the manager holds no font.
    GlFont* getFont();

    std::vector<std::unique_ptr<RnCharLine>> lines;
    bool hasFontStyle = false;
    qwk::StringList family;
    std::wstring style;
    std::wstring language;
    // Owned by the font manager.
    GlFont* font = nullptr;
    qwk::DBoundingBox bounds;
};

inline RnText* asRnText(RenderNode* n)
{
    return dynamic_cast<RnText*>(n);
}

} // namespace vrml
