// Node-type rows of the Shape component (12) by type id: Shape, its appearance
// nodes and X3D 3.2's TwoSidedMaterial.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Hands out a view of one static table, filled on the first call and unchanged afterwards, so
// callers may keep the span. Node fields link to other rows in two ways: `fillProperties` and
// `lineProperties` name ids 32 and 60 directly, while `material` names kMaterialNodeAbstract,
// which both Material and TwoSidedMaterial list among their abstract types. Ids have gaps, so a
// row's position is not its id. A field's version can be later than its node's: Appearance dates
// from 20, but its `shaders` from 31. Fields run alphabetically ignoring case, which puts
// `hatched` between `hatchColor` and `hatchStyle`.
std::span<const NodeTypeRow> shapeNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {2, "Appearance", 20, 12, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kAppearanceNodeAbstract}, 1, "Appearance", 3, 1,
         {
             {"fillProperties", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {32}},
             {"lineProperties", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {60}},
             {"material", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kMaterialNodeAbstract}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"shaders", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kShaderNodeAbstract}},
             {"texture", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kTextureNodeAbstract}},
             {"textureTransform", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kTextureTransformNodeAbstract}},
         }},
        {32, "FillProperties", 30, 12, 3, 64, {kAnyNodeAbstract, kBaseNodeAbstract, kAppearanceChildNodeAbstract}, 1, "Fill Properties", 3, 2,
         {
             {"filled", kInputOutput, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"hatchColor", kInputOutput, kTypeSFColor, kFlagsLook, 30, Text, "1 1 1"},
             {"hatched", kInputOutput, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"hatchStyle", kInputOutput, kTypeSFInt32, kFlagsLook, 30, Int, "1"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
         }},
        {60, "LineProperties", 30, 12, 2, 112, {kAnyNodeAbstract, kBaseNodeAbstract, kAppearanceChildNodeAbstract}, 1, "Line Properties", 3, 4,
         {
             {"applied", kInputOutput, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"linetype", kInputOutput, kTypeSFInt32, kFlagsLook, 30, Int, "1"},
             {"linewidthScaleFactor", kInputOutput, kTypeSFFloat, kFlagsLook, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
         }},
        {64, "Material", 20, 12, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kAppearanceChildNodeAbstract, kMaterialNodeAbstract}, 1, "Material", 3, 5,
         {
             {"ambientIntensity", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Float, "0.2"},
             {"diffuseColor", kInputOutput, kTypeSFColor, kFlagsLook, 20, Text, "0.8 0.8 0.8"},
             {"emissiveColor", kInputOutput, kTypeSFColor, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"shininess", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Float, "0.2"},
             {"specularColor", kInputOutput, kTypeSFColor, kFlagsLook, 20},
             {"transparency", kInputOutput, kTypeSFFloat, kFlagsLook, 20},
         }},
        {102, "Shape", 20, 12, 1, 126, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract, kShapeNodeAbstract}, 6, "Shape", 4, 44,
         {
             {"appearance", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kAppearanceNodeAbstract}},
             {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30},
             {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, Text, "-1 -1 -1"},
             {"geometry", kInputOutput, kTypeSFNode, kFlagsShape, 20, None, nullptr, {kGeometryNodeAbstract}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
         }},

        // X3D 3.2
        {158, "TwoSidedMaterial", 32, 12, 4, 0, {kMaterialNodeAbstract, kAnyNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 13, "TwoSided Material", 7, 55, {
            {"ambientIntensity", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Float, "0.2"},
            {"backAmbientIntensity", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Float, "0.2"},
            {"backDiffuseColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0.8 0.8 0.8"},
            {"backEmissiveColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0 0 0"},
            {"backShininess", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Float, "0.2"},
            {"backSpecularColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0 0 0"},
            {"backTransparency", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Double, "0"},
            {"diffuseColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0.8 0.8 0.8"},
            {"emissiveColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0 0 0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"separateBackColor", kInputOutput, kTypeSFBool, kFlagsLook, 32, Bool, "FALSE"},
            {"shininess", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Float, "0.2"},
            {"specularColor", kInputOutput, kTypeSFColor, kFlagsLook, 32, Text, "0 0 0"},
            {"transparency", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Double, "0"},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
