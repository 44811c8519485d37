// Node-type rows of the Layout component (36) of X3D 3.2: screen layout,
// fonts and groups, ids 174 to 178.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Holds the rows for placing content on the screen: the layout description, the group and layer
// that use it, a font style sized in points and a screen-scaled group. The layout fields of rows
// 175 and 176 accept kLayoutNodeAbstract, which row 174 carries, and their viewport fields accept
// the Viewport type of the layering table. A Text default with several strings quotes each one, so
// align starts as two values, "CENTER" and "CENTER", horizontal then vertical; its choices list
// the three horizontal words before the three vertical ones. An empty {} keeps the accepted-types
// position so that the choices land in theirs.
std::span<const NodeTypeRow> layoutNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {174, "Layout", 32, 36, 1, 64, {kLayoutNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract, kChildNodeAbstract}, 13, "Layout", 7, 22, {
            {"align", kInputOutput, kTypeMFString, kFlagsShape, 32, Text, "\"CENTER\" \"CENTER\"", {}, {"LEFT", "CENTER", "RIGHT", "BOTTOM", "CENTER", "TOP"}, 0x02},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"offset", kInputOutput, kTypeMFFloat, kFlagsShape, 32, Text, "0 0"},
            {"offsetUnits", kInputOutput, kTypeMFString, kFlagsShape, 32, Text, "\"WORLD\" \"WORLD\"", {}, {"WORLD", "FRACTION", "PIXEL"}, 0x02},
            {"scaleMode", kInputOutput, kTypeMFString, kFlagsShape, 32, Text, "\"NONE\" \"NONE\"", {}, {"NONE", "FRACTION", "STRETCH", "PIXEL"}, 0x02},
            {"size", kInputOutput, kTypeMFFloat, kFlagsShape, 32, Text, "1 1"},
            {"sizeUnits", kInputOutput, kTypeMFString, kFlagsShape, 32, Text, "\"WORLD\" \"WORLD\"", {}, {"WORLD", "FRACTION", "PIXEL"}, 0x02},
        }},
        {175, "LayoutGroup", 32, 36, 1, 64, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 13, "Layout Group", 7, 23, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"layout", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {kLayoutNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"viewport", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {kViewportNodeAbstract}},
        }},
        {176, "LayoutLayer", 32, 36, 1, 64, {kLayerNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Layout Layer", 7, 24, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"isPickable", kInputOutput, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
            {"layout", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {kLayoutNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"viewport", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {kViewportNodeAbstract}},
        }},
        {177, "ScreenFontStyle", 32, 36, 2, 64, {kFontStyleNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Screen FontStyle", 7, 43, {
            {"family", kInitializeOnly, kTypeMFString, kFlagsShape, 32, Text, "SERIF"},
            {"horizontal", kInitializeOnly, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
            {"justify", kInitializeOnly, kTypeMFString, kFlagsShape, 32, Text, "BEGIN", {}, {"BEGIN", "END", "FIRST", "MIDDLE", "@"}, 0x02},
            {"language", kInitializeOnly, kTypeSFString, kFlagsPlain, 32},
            {"leftToRight", kInitializeOnly, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"pointSize", kInitializeOnly, kTypeSFFloat, kFlagsShape, 32, Double, "12"},
            {"spacing", kInitializeOnly, kTypeSFFloat, kFlagsShape, 32, Double, "1"},
            {"style", kInitializeOnly, kTypeSFString, kFlagsShape, 32, String, "PLAIN", {}, {"PLAIN", "BOLD", "ITALIC", "BOLDITALIC", "@"}, 0x02},
            {"topToBottom", kInitializeOnly, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
        }},
        {178, "ScreenGroup", 32, 36, 2, 64, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 13, "Screen Group", 7, 44, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "-1 -1 -1"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
