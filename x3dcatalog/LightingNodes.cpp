// Node-type rows of the Lighting component (17): the three lights. One generic
// builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

std::span<const NodeTypeRow> lightingNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {27, "DirectionalLight", 20, 17, 1, 126, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kLightNodeAbstract}, 6, "Directional Light", 4, 13,
         {
             {"ambientIntensity", kInputOutput, kTypeSFFloat, kFlagsLook, 20},
             {"color", kInputOutput, kTypeSFColor, kFlagsLook, 20, Text, "1 1 1"},
             {"direction", kInputOutput, kTypeSFVec3f, kFlagsLook, 20, Text, "0 0 -1"},
             {"global", kInputOutput, kTypeSFBool, kFlagsLook, 31},
             {"intensity", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Float, "1"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"on", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
        {91, "PointLight", 20, 17, 2, 92, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kLightNodeAbstract}, 6, "Point Light", 4, 37,
         {
             {"ambientIntensity", kInputOutput, kTypeSFFloat, kFlagsLook, 20},
             {"attenuation", kInputOutput, kTypeSFVec3f, kFlagsLook, 20, Text, "1 0 0"},
             {"color", kInputOutput, kTypeSFColor, kFlagsLook, 20, Text, "1 1 1"},
             // X3D's default: a point light reaches the whole scene unless made local.
             {"global", kInputOutput, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
             {"intensity", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Float, "1"},
             {"location", kInputOutput, kTypeSFVec3f, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"on", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"radius", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Float, "100"},
         }},
        {107, "SpotLight", 20, 17, 2, 92, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kLightNodeAbstract}, 6, "SpotLight", 4, 48,
         {
             {"ambientIntensity", kInputOutput, kTypeSFFloat, kFlagsLook, 20},
             {"attenuation", kInputOutput, kTypeSFVec3f, kFlagsLook, 20, Text, "1 0 0"},
             // VRML97 and X3D 3.2 give beamWidth pi/2 and cutOffAngle pi/4 (floats widened);
             // later X3D editions swapped the two defaults.
             {"beamWidth", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Double, "1.5707963705062866"},
             {"color", kInputOutput, kTypeSFColor, kFlagsLook, 20, Text, "1 1 1"},
             {"cutOffAngle", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Double, "0.7853981852531433"},
             {"direction", kInputOutput, kTypeSFVec3f, kFlagsLook, 20, Text, "0 0 -1"},
             // X3D's default: a spot light reaches the whole scene unless made local.
             {"global", kInputOutput, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
             {"intensity", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Float, "1"},
             {"location", kInputOutput, kTypeSFVec3f, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"on", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"radius", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Float, "100"},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
