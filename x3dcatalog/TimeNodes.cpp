// Node-type rows of the Time component (8): TimeSensor. One generic builder
// turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Hands out the single TimeSensor row from a static table built on the first call, so the span
// stays valid and the caller owns nothing. Fields run in name order and carry their own version:
// isPaused, pauseTime and resumeTime say 30 although the node and its other fields say 20. Only
// two fields name a default, cycleInterval with "1" as a Double, since it is an SFTime, and
// enabled with TRUE. The output events cycleTime, elapsedTime, isActive, isPaused and time are
// also listed in the table of unaffixed events.
std::span<const NodeTypeRow> timeNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {116, "TimeSensor", 20, 8, 1, 94, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kSensorNodeAbstract, kTimeDependentNodeAbstract}, 5, "Time Sensor", 4, 53,
         {
             {"cycleInterval", kInputOutput, kTypeSFTime, kFlagsPlain, 20, Double, "1"},
             {"cycleTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"elapsedTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             // X3D's fraction_changed: output events keep their bare names here.
             {"fraction", kOutputOnly, kTypeSFFloat, kFlagsPlain, 20},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"isPaused", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
             {"loop", kInputOutput, kTypeSFBool, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"pauseTime", kInputOutput, kTypeSFTime, kFlagsPlain, 30},
             {"resumeTime", kInputOutput, kTypeSFTime, kFlagsPlain, 30},
             {"startTime", kInputOutput, kTypeSFTime, kFlagsPlain, 20},
             {"stopTime", kInputOutput, kTypeSFTime, kFlagsPlain, 20},
             {"time", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
