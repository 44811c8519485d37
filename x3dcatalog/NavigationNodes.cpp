// Node-type rows of the Navigation component (23): Billboard, Collision, LOD and
// the bindable NavigationInfo and Viewpoint, in registration order.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> navigationNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {7, "Billboard", 20, 23, 2, 112, {340, 328, 331, 333, 339}, 3, "Billboard", 4, 3,
         {
             {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {331}},
             {"axisOfRotation", kInputOutput, kTypeSFVec3f, kFlagsShape, 20, Text, "0 1 0"},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "0 0 0"},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "-1 -1 -1"},
             {"children", kInputOutput, kTypeMFNode, kFlagsShape, 20, None, nullptr, {331}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {331}},
         }},
        {14, "Collision", 20, 23, 2, 112, {340, 335, 328, 331, 333, 339}, 3, "Collision", 4, 8,
         {
             {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {331}},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "0 0 0"},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "-1 -1 -1"},
             {"children", kInputOutput, kTypeMFNode, kFlagsShape, 20, None, nullptr, {331}},
             // VRML97's collide and X3D's enabled are two fields; both default to TRUE.
             {"collide", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"collideTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 30, Bool, "TRUE"},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"proxy", kInitializeOnly, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {331}},
             {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {331}},
         }},
        {63, "LOD", 20, 23, 2, 112, {340, 328, 331, 333, 339}, 3, "LOD", 4, 28,
         {
             {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, None, nullptr, {331}},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, Text, "0 0 0"},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, Text, "-1 -1 -1"},
             {"center", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "0 0 0"},
             {"children", kInputOutput, kTypeMFNode, kFlagsPlain, 20, None, nullptr, {331}},
             {"forceTransitions", kInitializeOnly, kTypeSFBool, kFlagsPlain, 32},
             {"level", kOutputOnly, kTypeSFInt32, kFlagsPlain, 32},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"range", kInitializeOnly, kTypeMFFloat, kFlagsPlain, 20},
             {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, None, nullptr, {331}},
         }},
        {74, "NavigationInfo", 20, 23, 1, 126, {330, 328, 331, 333}, 6, "Navigation Info", 4, 29,
         {
             {"avatarSize", kInputOutput, kTypeMFFloat, kFlagsPlain, 20, Text, "0.25 1.6 0.75"},
             {"bind", kInputOnly, kTypeSFBool, kFlagsLook, 20},
             {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
             {"headlight", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"isBound", kOutputOnly, kTypeSFBool, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"speed", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Double, "1"},
             {"transitionComplete", kOutputOnly, kTypeSFBool, kFlagsLook, 31},
             // MFFloat here, where X3D has an SFTime.
             {"transitionTime", kInputOutput, kTypeMFFloat, kFlagsPlain, 31, Text, "1"},
             {"transitionType", kInputOutput, kTypeMFString, kFlagsPlain, 20, Text, "LINEAR", {}, {"TELEPORT", "LINEAR", "ANIMATE"}},
             {"type", kInputOutput, kTypeMFString, kFlagsPlain, 20, Text, "\"EXAMINE\" \"ANY\""},
             {"visibilityLimit", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Double, "0"},
         }},
        {125, "Viewpoint", 20, 23, 1, 126, {330, 381, 328, 331, 333}, 6, "Viewpoint", 4, 58,
         {
             {"bind", kInputOnly, kTypeSFBool, kFlagsLook, 20},
             {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"centerOfRotation", kInputOutput, kTypeSFVec3f, kFlagsLook, 30, Text, "0 0 0"},
             {"description", kInputOutput, kTypeSFString, kFlagsPlain, 20},
             // pi/4 as a float, widened.
             {"fieldOfView", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Double, "0.7853981852531433"},
             {"isBound", kOutputOnly, kTypeSFBool, kFlagsLook, 20},
             {"jump", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"orientation", kInputOutput, kTypeSFRotation, kFlagsLook, 20, Text, "0 0 1 0"},
             {"position", kInputOutput, kTypeSFVec3f, kFlagsLook, 20, Text, "0 0 10"},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
