// Node-type rows of the Grouping component (10), in registration order. One
// generic builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Supplies the constant rows for Group, StaticGroup, Switch, Transform and WorldInfo as a span
// over a function-local static, which therefore outlives the call. Each field has its own version
// beside the node's: Switch is 20, yet its addChildren, removeChildren and bounding box fields are
// 30. StaticGroup takes its children at initialization only, so it has no addChildren or
// removeChildren and does not list the grouping abstract type. Where those two events exist, they
// accept the same node type as children, and the three should change together. A bboxSize of -1 -1
// -1 means no box was given, and whichChoice -1 selects no child.
std::span<const NodeTypeRow> groupingNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {44, "Group", 20, 10, 1, 126, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract, kGroupingNodeAbstract}, 3, "Group", 4, 21,
         {
             {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "-1 -1 -1"},
             {"children", kInputOutput, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
         }},
        {108, "StaticGroup", 20, 10, 3, 64, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 3, "Static Group", 4, 49,
         {
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "-1 -1 -1"},
             {"children", kInitializeOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
         }},
        {110, "Switch", 20, 10, 2, 92, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract, kGroupingNodeAbstract}, 3, "Switch", 4, 51,
         {
             {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, None, nullptr, {kChildNodeAbstract}},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, Text, "-1 -1 -1"},
             // VRML97's choice under its X3D name, hence version 20.
             {"children", kInputOutput, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, None, nullptr, {kChildNodeAbstract}},
             {"whichChoice", kInputOutput, kTypeSFInt32, kFlagsShape, 20, Int, "-1"},
         }},
        {119, "Transform", 20, 10, 1, 126, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract, kGroupingNodeAbstract}, 3, "Transform", 4, 56,
         {
             {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "-1 -1 -1"},
             {"center", kInputOutput, kTypeSFVec3f, kFlagsShape, 20},
             {"children", kInputOutput, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"rotation", kInputOutput, kTypeSFRotation, kFlagsShape, 20, Text, "0 0 1 0"},
             {"scale", kInputOutput, kTypeSFVec3f, kFlagsShape, 20, Text, "1 1 1"},
             {"scaleOrientation", kInputOutput, kTypeSFRotation, kFlagsShape, 20, Text, "0 0 1 0"},
             {"translation", kInputOutput, kTypeSFVec3f, kFlagsShape, 20},
         }},
        {127, "WorldInfo", 20, 10, 1, 126, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kInfoNodeAbstract}, 6, "World Info", 4, 60,
         {
             {"info", kInputOutput, kTypeMFString, kFlagsPlain, 20, None, nullptr, {}, {}, 0x04},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"title", kInputOutput, kTypeSFString, kFlagsPlain, 20},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
