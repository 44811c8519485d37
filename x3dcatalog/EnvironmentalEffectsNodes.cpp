// Node-type rows of the EnvironmentalEffects component (24) by type id: the
// bindable Background, Fog and TextureBackground, and X3D 3.1's FogCoordinate
// and LocalFog.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Describes background and fog node types as constant data: each row gives a type's ids, parent
// types and labels, then its fields in alphabetical order. Values are matched by position, so
// fogType passes an empty {} for accepted node types to let "LINEAR" and "EXPONENTIAL" land in the
// list after it, and the Url fields fill every slot up to 0x40. Defaults are kept as text, with a
// kind beside them saying how to read it. The array must stay static, because the returned span
// only points into it. Ids 131 and 132 also have rows in fogAndShaderNodeRows, with parents
// written as numbers.
std::span<const NodeTypeRow> environmentalEffectsNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {6, "Background", 20, 24, 1, 92, {kBackgroundNodeAbstract, kAnyNodeAbstract, kBindableNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 6, "Background", 4, 2,
         {
             {"backUrl", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
             {"bind", kInputOnly, kTypeSFBool, kFlagsLook, 20},
             {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
             {"bottomUrl", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
             {"frontUrl", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
             {"groundAngle", kInputOutput, kTypeMFFloat, kFlagsLook, 20},
             {"groundColor", kInputOutput, kTypeMFColor, kFlagsLook, 20},
             {"isBound", kOutputOnly, kTypeSFBool, kFlagsLook, 20},
             {"leftUrl", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"rightUrl", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
             {"skyAngle", kInputOutput, kTypeMFFloat, kFlagsLook, 20},
             // X3D's default: one black sky colour.
             {"skyColor", kInputOutput, kTypeMFColor, kFlagsLook, 20, Text, "0 0 0"},
             {"topUrl", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
         }},
        {33, "Fog", 20, 24, 2, 80, {kBindableNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 6, "Fog", 4, 15,
         {
             {"bind", kInputOnly, kTypeSFBool, kFlagsLook, 20},
             {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
             {"color", kInputOutput, kTypeSFColor, kFlagsLook, 20, Text, "1 1 1"},
             // Set as the plain string, not parsed.
             {"fogType", kInputOutput, kTypeSFString, kFlagsLook, 20, String, "LINEAR", {}, {"LINEAR", "EXPONENTIAL"}},
             {"isBound", kOutputOnly, kTypeSFBool, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"visibilityRange", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Double, "0"},
         }},
        {112, "TextureBackground", 30, 24, 3, 64, {kBackgroundNodeAbstract, kAnyNodeAbstract, kBindableNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 6, "Texture Background", 4, 52,
         {
             {"backTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureNodeAbstract}},
             {"bind", kInputOnly, kTypeSFBool, kFlagsLook, 30},
             {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
             {"bottomTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureNodeAbstract}},
             {"frontTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureNodeAbstract}},
             {"groundAngle", kInputOutput, kTypeMFFloat, kFlagsLook, 30},
             {"groundColor", kInputOutput, kTypeMFColor, kFlagsLook, 30},
             {"isBound", kOutputOnly, kTypeSFBool, kFlagsLook, 30},
             {"leftTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureNodeAbstract}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"rightTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureNodeAbstract}},
             {"skyAngle", kInputOutput, kTypeMFFloat, kFlagsLook, 30},
             // X3D's default: one black sky colour.
             {"skyColor", kInputOutput, kTypeMFColor, kFlagsLook, 30, Text, "0 0 0"},
             {"topTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureNodeAbstract}},
             // MFFloat here, where X3D has an SFFloat; defaults to the one value 0.
             {"transparency", kInputOutput, kTypeMFFloat, kFlagsLook, 30, Text, "0"},
         }},

        // X3D 3.1
        {131, "FogCoordinate", 31, 24, 4, 0, {kGeometricPropertyNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 12, "Fog Coordinate", 6, 9, {
            {"depth", kInputOutput, kTypeMFFloat, kFlagsShape, 31},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
        }},
        {132, "LocalFog", 31, 24, 4, 0, {kChildNodeAbstract, kFogObjectAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 12, "LocalFog", 6, 14, {
            {"color", kInputOutput, kTypeSFColor, kFlagsLook, 31, Text, "1 1 1"},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 31, Bool, "TRUE"},
            {"fogType", kInputOutput, kTypeSFString, kFlagsLook, 31, String, "LINEAR", {}, {"LINEAR", "EXPONENTIAL"}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"visibilityRange", kInputOutput, kTypeSFFloat, kFlagsShape, 31, Double, "0"},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
