// Node-type rows of the Interpolation component (19): the eight VRML97 and X3D 3.0
// interpolators, in registration order; events keep their bare names.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> interpolationNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {16, "ColorInterpolator", 20, 19, 2, 94, {362, 328, 331, 333}, 4, "Color Interpolator", 4, 9,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFColor, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"value", kOutputOnly, kTypeSFColor, kFlagsPlain, 20},
         }},
        {23, "CoordinateInterpolator", 20, 19, 1, 94, {362, 328, 331, 333}, 4, "Coordinate Interpolator", 4, 10,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFVec3f, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"value", kOutputOnly, kTypeMFVec3f, kFlagsPlain, 20},
         }},
        {24, "CoordinateInterpolator2D", 30, 19, 3, 64, {362, 328, 331, 333}, 4, "Coordinate Interpolator2D", 4, 11,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 30},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 30},
             {"keyValue", kInputOutput, kTypeMFVec2f, kFlagsPlain, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"value", kOutputOnly, kTypeMFVec2f, kFlagsPlain, 30},
         }},
        {76, "NormalInterpolator", 20, 19, 2, 94, {362, 328, 331, 333}, 4, "Normal Interpolator", 4, 30,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFVec3f, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"value", kOutputOnly, kTypeMFVec3f, kFlagsPlain, 20},
         }},
        {88, "OrientationInterpolator", 20, 19, 1, 94, {362, 328, 331, 333}, 4, "Orientation Interpolator", 4, 35,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFRotation, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"value", kOutputOnly, kTypeSFRotation, kFlagsPlain, 20},
         }},
        {95, "PositionInterpolator", 20, 19, 1, 94, {362, 328, 331, 333}, 4, "Position Interpolator", 4, 38,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFVec3f, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"value", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 20},
         }},
        {96, "PositionInterpolator2D", 30, 19, 3, 64, {362, 328, 331, 333}, 4, "Position Interpolator2D", 4, 39,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 30},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 30},
             {"keyValue", kInputOutput, kTypeMFVec2f, kFlagsPlain, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"value", kOutputOnly, kTypeSFVec2f, kFlagsPlain, 30},
         }},
        {100, "ScalarInterpolator", 20, 19, 1, 94, {362, 328, 331, 333}, 4, "Scalar Interpolator", 4, 42,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"value", kOutputOnly, kTypeSFFloat, kFlagsPlain, 20},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
