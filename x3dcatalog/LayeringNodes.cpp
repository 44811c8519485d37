// Catalogue rows of the layering (component Layering) and screen layout (component
// Layout) node types of X3D 3.2, ids 171 to 178.
#include "x3dcatalog/X3dLaterNodeGroups.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> layeringNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        // Layering
        {171, "Layer", 32, 35, 1, 64, {382, 328, 333}, 13, "Layer", 7, 20, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"isPickable", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"viewport", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {383}},
        }},
        {172, "LayerSet", 32, 35, 1, 64, {333, 328}, 13, "LayerSet", 7, 21, {
            {"activeLayer", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"layers", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {171, 382}}, // Layer
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"order", kInputOutput, kTypeMFInt32, kFlagsShape, 32, Text, "0"},
        }},
        {173, "Viewport", 32, 35, 1, 64, {383, 341, 339, 328, 331}, 13, "Viewport", 7, 58, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "-1 -1 -1"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"clipBoundary", kInputOutput, kTypeMFFloat, kFlagsShape, 32, Text, "0 1 0 1"}, // fractions of the enclosing area: left, right, bottom, top
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
        }},

        // Layout
        {174, "Layout", 32, 36, 1, 64, {384, 328, 333, 331}, 13, "Layout", 7, 22, {
            {"align", kInputOutput, kTypeMFString, kFlagsShape, 32, Text, "\"CENTER\" \"CENTER\"", {}, {"LEFT", "CENTER", "RIGHT", "BOTTOM", "CENTER", "TOP"}, 0x02},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"offset", kInputOutput, kTypeMFFloat, kFlagsShape, 32, Text, "0 0"},
            {"offsetUnits", kInputOutput, kTypeMFString, kFlagsShape, 32, Text, "\"WORLD\" \"WORLD\"", {}, {"WORLD", "FRACTION", "PIXEL"}, 0x02},
            {"scaleMode", kInputOutput, kTypeMFString, kFlagsShape, 32, Text, "\"NONE\" \"NONE\"", {}, {"NONE", "FRACTION", "STRETCH", "PIXEL"}, 0x02},
            {"size", kInputOutput, kTypeMFFloat, kFlagsShape, 32, Text, "1 1"},
            {"sizeUnits", kInputOutput, kTypeMFString, kFlagsShape, 32, Text, "\"WORLD\" \"WORLD\"", {}, {"WORLD", "FRACTION", "PIXEL"}, 0x02},
        }},
        {175, "LayoutGroup", 32, 36, 1, 64, {340, 328, 331, 333, 339}, 13, "Layout Group", 7, 23, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"layout", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {384}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"viewport", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {383}},
        }},
        {176, "LayoutLayer", 32, 36, 1, 64, {382, 328, 333}, 13, "Layout Layer", 7, 24, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"isPickable", kInputOutput, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
            {"layout", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {384}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"viewport", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {383}},
        }},
        {177, "ScreenFontStyle", 32, 36, 2, 64, {353, 328, 333}, 13, "Screen FontStyle", 7, 43, {
            {"family", kInitializeOnly, kTypeMFString, kFlagsShape, 32, Text, "SERIF"},
            {"horizontal", kInitializeOnly, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
            {"justify", kInitializeOnly, kTypeMFString, kFlagsShape, 32, Text, "BEGIN", {}, {"BEGIN", "END", "FIRST", "MIDDLE", "@"}, 0x02},
            {"language", kInitializeOnly, kTypeSFString, kFlagsPlain, 32},
            {"leftToRight", kInitializeOnly, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"pointSize", kInitializeOnly, kTypeSFFloat, kFlagsShape, 32, Double, "12"},
            {"spacing", kInitializeOnly, kTypeSFFloat, kFlagsShape, 32, Double, "1"},
            {"style", kInitializeOnly, kTypeSFString, kFlagsShape, 32, String, "PLAIN", {}, {"PLAIN", "BOLD", "ITALIC", "BOLDITALIC", "@"}, 0x02},
            {"topToBottom", kInitializeOnly, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
        }},
        {178, "ScreenGroup", 32, 36, 2, 64, {340, 328, 331, 333, 339}, 13, "Screen Group", 7, 44, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "-1 -1 -1"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {332}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {331}},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
