// Node-type rows of the Shape component (12): Shape and its appearance nodes, in
// registration order. One generic builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> shapeNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {2, "Appearance", 20, 12, 1, 126, {328, 333, 350}, 1, "Appearance", 3, 1,
         {
             {"fillProperties", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {32}},
             {"lineProperties", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {60}},
             {"material", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {351}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"shaders", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {378}},
             {"texture", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {358}},
             {"textureTransform", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {360}},
         }},
        {32, "FillProperties", 30, 12, 3, 64, {328, 333, 349}, 1, "Fill Properties", 3, 2,
         {
             {"filled", kInputOutput, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"hatchColor", kInputOutput, kTypeSFColor, kFlagsLook, 30, Text, "1 1 1"},
             {"hatched", kInputOutput, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"hatchStyle", kInputOutput, kTypeSFInt32, kFlagsLook, 30, Int, "1"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
         }},
        {60, "LineProperties", 30, 12, 2, 112, {328, 333, 349}, 1, "Line Properties", 3, 4,
         {
             {"applied", kInputOutput, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"linetype", kInputOutput, kTypeSFInt32, kFlagsLook, 30, Int, "1"},
             {"linewidthScaleFactor", kInputOutput, kTypeSFFloat, kFlagsLook, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
         }},
        {64, "Material", 20, 12, 1, 126, {328, 333, 349, 351}, 1, "Material", 3, 5,
         {
             {"ambientIntensity", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Float, "0.2"},
             {"diffuseColor", kInputOutput, kTypeSFColor, kFlagsLook, 20, Text, "0.8 0.8 0.8"},
             {"emissiveColor", kInputOutput, kTypeSFColor, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"shininess", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Float, "0.2"},
             {"specularColor", kInputOutput, kTypeSFColor, kFlagsLook, 20},
             {"transparency", kInputOutput, kTypeSFFloat, kFlagsLook, 20},
         }},
        {102, "Shape", 20, 12, 1, 126, {328, 331, 333, 339, 352}, 6, "Shape", 4, 44,
         {
             {"appearance", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {350}},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, Text, "-1 -1 -1"},
             {"geometry", kInputOutput, kTypeSFNode, kFlagsShape, 20, None, nullptr, {347}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
