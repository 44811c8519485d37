// Node-type rows of the Layering component (35) of X3D 3.2, ids 171 to 173.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Supplies the layer container, the ordered set of layers and the clipping viewport as one static
// table, built on the first call and returned as a view that stays valid afterwards. The rows
// refer to each other through their type lists: LayerSet's layers field takes type 171 or whatever
// carries kLayerNodeAbstract, which also admits LayoutLayer from the layout table, and Layer's
// viewport field takes kViewportNodeAbstract, which row 173 carries. A type that drops such an
// abstract id no longer matches those fields. List-valued defaults are written as Text, so order
// has Text "0" while the single-valued activeLayer has Int "0". Version 32 puts the rows in
// x3d32NodeRows().
std::span<const NodeTypeRow> layeringNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {171, "Layer", 32, 35, 1, 64, {kLayerNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "Layer", 7, 20, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"isPickable", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"viewport", kInputOutput, kTypeSFNode, kFlagsShape, 32, None, nullptr, {kViewportNodeAbstract}},
        }},
        {172, "LayerSet", 32, 35, 1, 64, {kBaseNodeAbstract, kAnyNodeAbstract}, 13, "LayerSet", 7, 21, {
            {"activeLayer", kInputOutput, kTypeSFInt32, kFlagsPlain, 32, Int, "0"},
            {"layers", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {171, kLayerNodeAbstract}}, // Layer
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"order", kInputOutput, kTypeMFInt32, kFlagsShape, 32, Text, "0"},
        }},
        {173, "Viewport", 32, 35, 1, 64, {kViewportNodeAbstract, kViewportOnlyAbstract, kBoundedObjectAbstract, kAnyNodeAbstract, kChildNodeAbstract}, 13, "Viewport", 7, 58, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "-1 -1 -1"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
            {"clipBoundary", kInputOutput, kTypeMFFloat, kFlagsShape, 32, Text, "0 1 0 1"}, // fractions of the enclosing area: left, right, bottom, top
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 32, None, nullptr, {kChildNodeAbstract}},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
