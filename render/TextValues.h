// The values of a Text geometry, declared once: the laid-out line, and the
// font choice and bounds that the render node holds as the Text layout leaves
// them and the engine record copies whole (its lines are copied beside them).
#pragma once

#include "base/BoundingBox.h"
#include "base/StringList.h"

#include <cstdint>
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

    bool wholeLine;
    double x;
    double y;
    double scaleX;
    double scaleY;
    std::vector<uint16_t> chars;
    std::vector<double> offsetsX;
    std::vector<double> offsetsY;
};

struct TextValues {
    bool hasFontStyle = false;
    qwk::StringList family;
    std::wstring style;
    std::wstring language;
    // Owned by the font manager.
    GlFont* font = nullptr;
    qwk::DBoundingBox bounds;
};

} // namespace vrml
