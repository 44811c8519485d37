// Node-type rows of the EnvironmentalSensor component (22): ProximitySensor and
// VisibilitySensor. One generic builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> environmentalSensorNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {97, "ProximitySensor", 20, 22, 1, 92, {367, 328, 335, 331, 333}, 5, "Proximity Sensor", 4, 40,
         {
             {"center", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20, Text, "0 0 0"},
             {"centerOfRotation", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 30},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"enterTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"exitTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"orientation", kOutputOnly, kTypeSFRotation, kFlagsPlain, 20},
             {"position", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 20},
             {"size", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20, Text, "0 0 0"},
         }},
        {126, "VisibilitySensor", 20, 22, 2, 80, {367, 328, 335, 331, 333}, 5, "Visibility Sensor", 4, 59,
         {
             {"center", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20, Text, "0 0 0"},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"enterTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"exitTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"size", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20, Text, "0 0 0"},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
