// Node-type rows of the Interpolation component (19) by type id: the eight
// VRML97 and X3D 3.0 interpolators, then X3D 3.2's easing and spline
// interpolators; events keep their bare names.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Provides the constant interpolator rows as a span over a function-local static, valid after the
// call. The first eight name their events fraction and value; the 3.2 rows spell them set_fraction
// and value_changed, or modifiedFraction_changed for EaseInEaseOut, so code looking fields up by
// name meets both forms. The value type follows keyValue, usually as its single-valued form, but
// the coordinate and normal interpolators output a whole array: 2 keys with 8 vectors give 4
// vectors per event. In the spline rows keyVelocity shares keyValue's type. EaseInEaseOut has no
// key or keyValue and does not list the interpolator abstract type.
std::span<const NodeTypeRow> interpolationNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {16, "ColorInterpolator", 20, 19, 2, 94, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 4, "Color Interpolator", 4, 9,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFColor, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"value", kOutputOnly, kTypeSFColor, kFlagsPlain, 20},
         }},
        {23, "CoordinateInterpolator", 20, 19, 1, 94, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 4, "Coordinate Interpolator", 4, 10,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFVec3f, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"value", kOutputOnly, kTypeMFVec3f, kFlagsPlain, 20},
         }},
        {24, "CoordinateInterpolator2D", 30, 19, 3, 64, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 4, "Coordinate Interpolator2D", 4, 11,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 30},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 30},
             {"keyValue", kInputOutput, kTypeMFVec2f, kFlagsPlain, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"value", kOutputOnly, kTypeMFVec2f, kFlagsPlain, 30},
         }},
        {76, "NormalInterpolator", 20, 19, 2, 94, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 4, "Normal Interpolator", 4, 30,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFVec3f, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"value", kOutputOnly, kTypeMFVec3f, kFlagsPlain, 20},
         }},
        {88, "OrientationInterpolator", 20, 19, 1, 94, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 4, "Orientation Interpolator", 4, 35,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFRotation, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"value", kOutputOnly, kTypeSFRotation, kFlagsPlain, 20},
         }},
        {95, "PositionInterpolator", 20, 19, 1, 94, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 4, "Position Interpolator", 4, 38,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFVec3f, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"value", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 20},
         }},
        {96, "PositionInterpolator2D", 30, 19, 3, 64, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 4, "Position Interpolator2D", 4, 39,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 30},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 30},
             {"keyValue", kInputOutput, kTypeMFVec2f, kFlagsPlain, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"value", kOutputOnly, kTypeSFVec2f, kFlagsPlain, 30},
         }},
        {100, "ScalarInterpolator", 20, 19, 1, 94, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 4, "Scalar Interpolator", 4, 42,
         {
             {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"keyValue", kInputOutput, kTypeMFFloat, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"value", kOutputOnly, kTypeSFFloat, kFlagsPlain, 20},
         }},

        // X3D 3.2
        {160, "EaseInEaseOut", 32, 19, 4, 0, {kBaseNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract}, 13, "EaseIn EaseOut", 7, 16, {
            {"easeInEaseOut", kInputOutput, kTypeMFVec2f, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"modifiedFraction_changed", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"set_fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
        }},
        {161, "SplinePositionInterpolator", 32, 19, 5, 0, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "SplinePosition Interpolator", 7, 47, {
            {"closed", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"keyValue", kInputOutput, kTypeMFVec3f, kFlagsPlain, 32},
            {"keyVelocity", kInputOutput, kTypeMFVec3f, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"normalizeVelocity", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
        }},
        {162, "SplinePositionInterpolator2D", 32, 19, 5, 0, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "SplinePosition Interpolator2D", 7, 48, {
            {"closed", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"keyValue", kInputOutput, kTypeMFVec2f, kFlagsPlain, 32},
            {"keyVelocity", kInputOutput, kTypeMFVec2f, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"normalizeVelocity", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFVec2f, kFlagsPlain, 32},
        }},
        {163, "SplineScalarInterpolator", 32, 19, 5, 0, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "SplineScalar Interpolator", 7, 49, {
            {"closed", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"keyValue", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"keyVelocity", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"normalizeVelocity", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
        }},
        {164, "SquadOrientationInterpolator", 32, 19, 5, 0, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "SquadOrientation Interpolator", 7, 50, {
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 32},
            {"keyValue", kInputOutput, kTypeMFRotation, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"normalizeVelocity", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "FALSE"},
            {"set_fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFRotation, kFlagsPlain, 32},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
