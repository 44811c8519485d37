// The node types of the EventUtilities component (30) in registration order.
// Their events keep the bare names (`boolean`, `fraction`, `next` ...) that
// their runtime data looks up.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

namespace {

using enum qwk::GenValueType;

} // namespace

// Lists the filter, sequencer, toggle and trigger node types that turn one event into another. Ids
// ascend with gaps, so a row's index is not its type id: IntegerSequencer has id 57 but sits at
// index 4, and a lookup by id has to compare the first value. The two sequencers have the same
// fields and differ in the types of keyValue and value, boolean against integer. Direction belongs
// to the field within its row: triggerTime is an input of BooleanTrigger but an output of
// TimeTrigger. Only GenValueType is opened for the whole file, which is why DefaultKind is spelled
// out in each default.
std::span<const NodeTypeRow> eventUtilitiesNodeRows()
{
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {8, "BooleanFilter", 30, 30, 1, 84, {kChildNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 7, "Boolean Filter", 4, 4, {
            {"boolean", kInputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"inputFalse", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"inputNegate", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"inputTrue", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
        }},
        {9, "BooleanSequencer", 30, 30, 1, 84, {kSequencerNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 7, "Boolean Sequencer", 4, 5, {
            {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 30},
            {"keyValue", kInputOutput, kTypeMFBool, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"next", kInputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"previous", kInputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"value", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
        }},
        {10, "BooleanToggle", 30, 30, 1, 84, {kChildNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 7, "Boolean Toggle", 4, 6, {
            {"boolean", kInputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"toggle", kInputOutput, kTypeSFBool, kFlagsPlain, 30, DefaultKind::Bool, "FALSE"},
        }},
        {11, "BooleanTrigger", 30, 30, 1, 84, {kTriggerNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 7, "Boolean Trigger", 4, 7, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"triggerTime", kInputOnly, kTypeSFTime, kFlagsPlain, 30},
            {"triggerTrue", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
        }},
        {57, "IntegerSequencer", 30, 30, 1, 84, {kSequencerNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 7, "Integer Sequencer", 4, 24, {
            {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 30},
            {"keyValue", kInputOutput, kTypeMFInt32, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"next", kInputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"previous", kInputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"value", kOutputOnly, kTypeSFInt32, kFlagsPlain, 30},
        }},
        {58, "IntegerTrigger", 30, 30, 1, 84, {kTriggerNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 7, "Integer Trigger", 4, 25, {
            {"boolean", kInputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"integerKey", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "-1"},  // X3D default
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"triggerValue", kOutputOnly, kTypeSFInt32, kFlagsPlain, 30},
        }},
        {117, "TimeTrigger", 30, 30, 1, 84, {kTriggerNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 7, "Time Trigger", 4, 54, {
            {"boolean", kInputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"triggerTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
