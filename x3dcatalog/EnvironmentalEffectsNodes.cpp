// Node-type rows of the EnvironmentalEffects component (24): the bindable
// Background, Fog and TextureBackground, in registration order.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> environmentalEffectsNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {6, "Background", 20, 24, 1, 92, {368, 328, 330, 331, 333}, 6, "Background", 4, 2,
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
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"rightUrl", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
             {"skyAngle", kInputOutput, kTypeMFFloat, kFlagsLook, 20},
             // X3D's default: one black sky colour.
             {"skyColor", kInputOutput, kTypeMFColor, kFlagsLook, 20, Text, "0 0 0"},
             {"topUrl", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
         }},
        {33, "Fog", 20, 24, 2, 80, {330, 328, 331, 333}, 6, "Fog", 4, 15,
         {
             {"bind", kInputOnly, kTypeSFBool, kFlagsLook, 20},
             {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
             {"color", kInputOutput, kTypeSFColor, kFlagsLook, 20, Text, "1 1 1"},
             // Set as the plain string, not parsed.
             {"fogType", kInputOutput, kTypeSFString, kFlagsLook, 20, String, "LINEAR", {}, {"LINEAR", "EXPONENTIAL"}},
             {"isBound", kOutputOnly, kTypeSFBool, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"visibilityRange", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Double, "0"},
         }},
        {112, "TextureBackground", 30, 24, 3, 64, {368, 328, 330, 331, 333}, 6, "Texture Background", 4, 52,
         {
             {"backTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {358}},
             {"bind", kInputOnly, kTypeSFBool, kFlagsLook, 30},
             {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
             {"bottomTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {358}},
             {"frontTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {358}},
             {"groundAngle", kInputOutput, kTypeMFFloat, kFlagsLook, 30},
             {"groundColor", kInputOutput, kTypeMFColor, kFlagsLook, 30},
             {"isBound", kOutputOnly, kTypeSFBool, kFlagsLook, 30},
             {"leftTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {358}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"rightTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {358}},
             {"skyAngle", kInputOutput, kTypeMFFloat, kFlagsLook, 30},
             // X3D's default: one black sky colour.
             {"skyColor", kInputOutput, kTypeMFColor, kFlagsLook, 30, Text, "0 0 0"},
             {"topTexture", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {358}},
             // MFFloat here, where X3D has an SFFloat; defaults to the one value 0.
             {"transparency", kInputOutput, kTypeMFFloat, kFlagsLook, 30, Text, "0"},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
