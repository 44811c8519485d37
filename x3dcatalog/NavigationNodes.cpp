// Node-type rows of the Navigation component (23) by type id: Billboard,
// Collision, LOD, the bindable NavigationInfo and Viewpoint, and X3D 3.2's
// OrthoViewpoint and ViewpointGroup.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Lists grouping, collision, level-of-detail and viewpoint types in one static table whose rows
// belong to two editions. rowsOf() splits it by version: ids 7, 14, 63, 74 and 125 have 20 and go
// to vrml97NodeRows(), while 166 and 167 have 32 and go to x3d32NodeRows(). The viewpoints differ
// in shape: fieldOfView is one angle in Viewpoint but four numbers, "-1 -1 1 1", in
// OrthoViewpoint, and the bind input is spelled bind in one and set_bind in the other.
// ViewpointGroup lacks kViewpointNodeAbstract, so its children field names 167 as well; without
// that, groups could not nest.
std::span<const NodeTypeRow> navigationNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {7, "Billboard", 20, 23, 2, 112, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 3, "Billboard", 4, 3,
         {
             {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"axisOfRotation", kInputOutput, kTypeSFVec3f, kFlagsShape, 20, Text, "0 1 0"},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "0 0 0"},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "-1 -1 -1"},
             {"children", kInputOutput, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
         }},
        {14, "Collision", 20, 23, 2, 112, {kGroupingNodeAbstract, kSensorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 3, "Collision", 4, 8,
         {
             {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "0 0 0"},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "-1 -1 -1"},
             {"children", kInputOutput, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             // VRML97's collide and X3D's enabled are two fields; both default to TRUE.
             {"collide", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"collideTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 30, Bool, "TRUE"},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"proxy", kInitializeOnly, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kChildNodeAbstract}},
             {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
         }},
        {63, "LOD", 20, 23, 2, 112, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 3, "LOD", 4, 28,
         {
             {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, None, nullptr, {kChildNodeAbstract}},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, Text, "0 0 0"},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, Text, "-1 -1 -1"},
             {"center", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "0 0 0"},
             {"children", kInputOutput, kTypeMFNode, kFlagsPlain, 20, None, nullptr, {kChildNodeAbstract}},
             {"forceTransitions", kInitializeOnly, kTypeSFBool, kFlagsPlain, 32},
             {"level", kOutputOnly, kTypeSFInt32, kFlagsPlain, 32},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"range", kInitializeOnly, kTypeMFFloat, kFlagsPlain, 20},
             {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, None, nullptr, {kChildNodeAbstract}},
         }},
        {74, "NavigationInfo", 20, 23, 1, 126, {kBindableNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 6, "Navigation Info", 4, 29,
         {
             {"avatarSize", kInputOutput, kTypeMFFloat, kFlagsPlain, 20, Text, "0.25 1.6 0.75"},
             {"bind", kInputOnly, kTypeSFBool, kFlagsLook, 20},
             {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
             {"headlight", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"isBound", kOutputOnly, kTypeSFBool, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"speed", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Double, "1"},
             {"transitionComplete", kOutputOnly, kTypeSFBool, kFlagsLook, 31},
             // MFFloat here, where X3D has an SFTime.
             {"transitionTime", kInputOutput, kTypeMFFloat, kFlagsPlain, 31, Text, "1"},
             {"transitionType", kInputOutput, kTypeMFString, kFlagsPlain, 20, Text, "LINEAR", {}, {"TELEPORT", "LINEAR", "ANIMATE"}},
             {"type", kInputOutput, kTypeMFString, kFlagsPlain, 20, Text, "\"EXAMINE\" \"ANY\""},
             {"visibilityLimit", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Double, "0"},
         }},
        {125, "Viewpoint", 20, 23, 1, 126, {kBindableNodeAbstract, kViewpointNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 6, "Viewpoint", 4, 58,
         {
             {"bind", kInputOnly, kTypeSFBool, kFlagsLook, 20},
             {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"centerOfRotation", kInputOutput, kTypeSFVec3f, kFlagsLook, 30, Text, "0 0 0"},
             {"description", kInputOutput, kTypeSFString, kFlagsPlain, 20},
             // pi/4 as a float, widened.
             {"fieldOfView", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Double, "0.7853981852531433"},
             {"isBound", kOutputOnly, kTypeSFBool, kFlagsLook, 20},
             {"jump", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"orientation", kInputOutput, kTypeSFRotation, kFlagsLook, 20, Text, "0 0 1 0"},
             {"position", kInputOutput, kTypeSFVec3f, kFlagsLook, 20, Text, "0 0 10"},
         }},

        // X3D 3.2
        {166, "OrthoViewpoint", 32, 23, 3, 0, {kViewpointNodeAbstract, kAnyNodeAbstract, kBindableNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Ortho Viewpoint", 7, 29, {
            {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 32},
            {"centerOfRotation", kInputOutput, kTypeSFVec3f, kFlagsLook, 32, Text, "0 0 0"},
            {"description", kInputOutput, kTypeSFString, kFlagsPlain, 32},
            {"fieldOfView", kInputOutput, kTypeMFFloat, kFlagsLook, 32, Text, "-1 -1 1 1"},
            {"isBound", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"jump", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"orientation", kInputOutput, kTypeSFRotation, kFlagsLook, 32, Text, "0 0 1 0"},
            {"position", kInputOutput, kTypeSFVec3f, kFlagsLook, 32, Text, "0 0 10"},
            {"retainUserOffsets", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_bind", kInputOnly, kTypeSFBool, kFlagsPlain, 32},
        }},
        {167, "ViewpointGroup", 32, 23, 3, 0, {kAnyNodeAbstract, kChildNodeAbstract}, 13, "Viewpoint Group", 7, 57, {
            {"center", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"children", kInputOutput, kTypeMFNode, kFlagsLook, 32, None, nullptr, {kViewpointNodeAbstract, 167}}, // ViewpointGroup
            {"description", kInputOutput, kTypeSFString, kFlagsPlain, 32},
            {"displayed", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"retainUserOffsets", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"size", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
