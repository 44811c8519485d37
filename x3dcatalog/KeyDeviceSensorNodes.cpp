// Node-type rows of the KeyDeviceSensor component (21): KeySensor and
// StringSensor. One generic builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Describes the two keyboard sensors as constant data and hands them out as a view of a
// function-local static array. The array is built on the first call and lives until the program
// ends, so callers can keep the span without owning it. Entries are positional: in a metadata
// field, None and nullptr stand only to reach the list of accepted node types that follows. The
// third value of a row is its version, the fourth its component; with 20 and 21 both rows land in
// vrml97NodeRows(), KeySensor (59) ahead of StringSensor (109), even though some fields carry 30,
// because grouping reads the row alone.
std::span<const NodeTypeRow> keyDeviceSensorNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {59, "KeySensor", 20, 21, 1, 84, {kKeyDeviceSensorNodeAbstract, kAnyNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 5, "KeySensor", 4, 26,
         {
             {"actionKeyPress", kOutputOnly, kTypeSFInt32, kFlagsPlain, 20},
             {"actionKeyRelease", kOutputOnly, kTypeSFInt32, kFlagsPlain, 20},
             {"altKey", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"controlKey", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 30, Bool, "TRUE"},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"keyPress", kOutputOnly, kTypeSFString, kFlagsPlain, 20},
             {"keyRelease", kOutputOnly, kTypeSFString, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"shiftKey", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
         }},
        {109, "StringSensor", 20, 21, 2, 80, {kKeyDeviceSensorNodeAbstract, kAnyNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 5, "String Sensor", 4, 50,
         {
             {"deletionAllowed", kInputOutput, kTypeSFBool, kFlagsPlain, 30, Bool, "TRUE"},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 30, Bool, "TRUE"},
             {"enteredText", kOutputOnly, kTypeSFString, kFlagsPlain, 20},
             {"finalText", kOutputOnly, kTypeSFString, kFlagsPlain, 20},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
