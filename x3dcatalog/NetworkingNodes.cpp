// Node-type rows of the Networking component (9), in registration order. One
// generic builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Describes the types that reach outside the scene: a clickable link group, an included scene and
// a sensor that watches loading. The url fields spell out None, nullptr and two empty lists only
// because values are positional and the last one, 0x10, must land in its own place. LoadSensor's
// watchList takes nodes by kUrlObjectAbstract, not by type id. Its row has version 30, yet it is
// listed beside the version 20 rows in vrml97NodeRows(), since editionGroup() separates out only
// 31 and 32 upwards. The component is 9 in all three rows, so they come out there as 1, 56, 62.
std::span<const NodeTypeRow> networkingNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {1, "Anchor", 20, 9, 2, 88, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract, kGroupingNodeAbstract}, 5, "Anchor", 4, 1,
         {
             {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "-1 -1 -1"},
             {"children", kInputOutput, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"description", kInputOutput, kTypeSFString, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"parameter", kInputOutput, kTypeMFString, kFlagsPlain, 20},
             {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 20, None, nullptr, {kChildNodeAbstract}},
             {"url", kInputOutput, kTypeMFString, kFlagsPlain, 20, None, nullptr, {}, {}, 0x10},
         }},
        {56, "Inline", 20, 9, 2, 88, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 3, "Inline", 4, 23,
         {
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "-1 -1 -1"},
             {"load", kInputOutput, kTypeSFBool, kFlagsShape, 30, Bool, "TRUE"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"url", kInputOutput, kTypeMFString, kFlagsShape, 20, None, nullptr, {}, {}, 0x10},
             // Bookkeeping of the loaded scene: never saved, never marks the document modified.
             {"absPath", kAccessNone, kTypeSFString, kFlagsCreated, 20},
             {"foundUrl", kAccessNone, kTypeSFString, kFlagsCreated, 20},
             {"loadSucceeded", kAccessNone, kTypeSFBool, kFlagsCreated, 20, Bool, "FALSE"},
             {"loadTried", kAccessNone, kTypeSFBool, kFlagsCreated, 20, Bool, "FALSE"},
         }},
        {62, "LoadSensor", 30, 9, 3, 80, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kSensorNodeAbstract, kNetworkSensorNodeAbstract}, 5, "LoadSensor", 4, 27,
         {
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 30, Bool, "TRUE"},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
             {"isLoaded", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
             {"loadTime", kOutputOnly, kTypeSFTime, kFlagsShape, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"progress", kOutputOnly, kTypeSFFloat, kFlagsPlain, 30},
             // X3D's timeOut, kept under this spelling.
             {"timeout", kInputOutput, kTypeSFTime, kFlagsPlain, 30},
             {"watchList", kInputOutput, kTypeMFNode, kFlagsPlain, 30, None, nullptr, {kUrlObjectAbstract}},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
