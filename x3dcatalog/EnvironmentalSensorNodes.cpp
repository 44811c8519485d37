// Node-type rows of the EnvironmentalSensor component (22): ProximitySensor,
// VisibilitySensor and X3D 3.2's TransformSensor.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Supplies the rows for three sensor types that report through output-only fields such as
// isActive, enterTime and exitTime. Those outputs stop after their fifth value and so name no
// default, while center and size start from the text "0 0 0" and enabled from "TRUE". A field
// carries its own number, which can differ from its row's: centerOfRotation has 30 inside a row
// marked 20. An accepted-types list may hold several entries, as targetObject does with grouping
// and shape nodes. The static table is built once, and every call returns a view of that same
// storage.
std::span<const NodeTypeRow> environmentalSensorNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {97, "ProximitySensor", 20, 22, 1, 92, {kEnvironmentalSensorNodeAbstract, kAnyNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 5, "Proximity Sensor", 4, 40,
         {
             {"center", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20, Text, "0 0 0"},
             {"centerOfRotation", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 30},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"enterTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"exitTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"orientation", kOutputOnly, kTypeSFRotation, kFlagsPlain, 20},
             {"position", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 20},
             {"size", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20, Text, "0 0 0"},
         }},
        {126, "VisibilitySensor", 20, 22, 2, 80, {kEnvironmentalSensorNodeAbstract, kAnyNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 5, "Visibility Sensor", 4, 59,
         {
             {"center", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20, Text, "0 0 0"},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"enterTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"exitTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"size", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20, Text, "0 0 0"},
         }},

        // X3D 3.2
        {165, "TransformSensor", 32, 22, 3, 0, {kEnvironmentalSensorNodeAbstract, kAnyNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Transform Sensor", 7, 54, {
            {"center", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"enterTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 32},
            {"exitTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 32},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"orientation_changed", kOutputOnly, kTypeSFRotation, kFlagsPlain, 32},
            {"position_changed", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"size", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"targetObject", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kGroupingNodeAbstract, kShapeNodeAbstract}},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
