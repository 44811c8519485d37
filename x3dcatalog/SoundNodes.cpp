// Node-type rows of the Sound component (16): AudioClip and Sound. One generic
// builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Hands out the catalogue rows of the two sound node types as a span over a function-local static
// table. The table is built on the first call and lasts to the end of the program, so later calls
// see the same rows and the caller owns nothing. The rows are tied together by abstract types:
// Sound's source field takes kSoundSourceNodeAbstract, which AudioClip lists among its own. Field
// rows run in name order, and one without a kind and text, such as priority, names no default
// here. Only url needs its last value, so it fills the places before it with None, nullptr and
// empty lists.
std::span<const NodeTypeRow> soundNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {5, "AudioClip", 20, 16, 1, 80, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kTimeDependentNodeAbstract, kUrlObjectAbstract, kSoundSourceNodeAbstract}, 6, "AudioClip", 5, 1,
         {
             {"description", kInputOutput, kTypeSFString, kFlagsPlain, 20},
             // X3D's duration_changed, under its bare event name.
             {"duration", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"elapsedTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"isPaused", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"loop", kInputOutput, kTypeSFBool, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"pauseTime", kInputOutput, kTypeSFTime, kFlagsPlain, 20},
             {"pitch", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Float, "1"},
             {"resumeTime", kInputOutput, kTypeSFTime, kFlagsPlain, 20},
             {"startTime", kInputOutput, kTypeSFTime, kFlagsPlain, 20},
             {"stopTime", kInputOutput, kTypeSFTime, kFlagsPlain, 20},
             {"url", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x20},
         }},
        {104, "Sound", 20, 16, 1, 80, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kSoundNodeAbstract}, 6, "Sound", 4, 46,
         {
             {"direction", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20, Text, "0 0 1"},
             {"intensity", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Float, "1"},
             {"location", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20},
             {"maxBack", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Float, "10"},
             {"maxFront", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Float, "10"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"minBack", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Float, "1"},
             {"minFront", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Float, "1"},
             {"priority", kInputOutput, kTypeSFFloat, kFlagsPlain, 20},
             {"source", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kSoundSourceNodeAbstract}},
             {"spatialize", kInitializeOnly, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
