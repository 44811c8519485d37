// Node-type rows of the Texturing component (18) by type id: textures, texture
// coordinates, texture transforms and X3D 3.2's TextureProperties.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Hands out the texturing rows in rising type id, from 50 to 159, out of a static table built on
// the first call and shared afterwards. The multi nodes work through abstract types: MultiTexture
// accepts kTextureNodeAbstract, MultiTextureCoordinate and MultiTextureTransform the matching
// coordinate and transform types, so a new node type fits in by listing the right one. Each multi
// node lists the type it accepts, so these lists do not rule out nesting. TextureTransform spells
// out a scale of "1 1", because zeros would collapse the coordinates, but names no default for
// center, rotation or translation.
std::span<const NodeTypeRow> texturingNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        // Without X3D 3.2's textureProperties field.
        {50, "ImageTexture", 20, 18, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kAppearanceChildNodeAbstract, kTextureNodeAbstract, kTexture2DNodeAbstract}, 1, "Image Texture", 3, 3,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"url", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
         }},
        // Without X3D 3.2's textureProperties field.
        {70, "MovieTexture", 20, 18, 3, 80, {kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kTimeDependentNodeAbstract, kAppearanceChildNodeAbstract, kSoundSourceNodeAbstract, kTextureNodeAbstract, kTexture2DNodeAbstract}, 1, "Movie Texture", 3, 6,
         {
             {"description", kInputOutput, kTypeSFString, kFlagsPlain, 20},
             // X3D's duration_changed, under its bare event name.
             {"duration", kOutputOnly, kTypeSFTime, kFlagsLook, 20},
             {"elapsedTime", kOutputOnly, kTypeSFTime, kFlagsLook, 20},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsLook, 20},
             {"isPaused", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"loop", kInputOutput, kTypeSFBool, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"pauseTime", kInputOutput, kTypeSFTime, kFlagsLook, 20},
             {"pitch", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Float, "1"},
             {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"resumeTime", kInputOutput, kTypeSFTime, kFlagsLook, 20},
             {"speed", kInputOutput, kTypeSFFloat, kFlagsLook, 20, Float, "1"},
             {"startTime", kInputOutput, kTypeSFTime, kFlagsLook, 20},
             {"stopTime", kInputOutput, kTypeSFTime, kFlagsLook, 20},
             {"url", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
         }},
        {71, "MultiTexture", 30, 18, 2, 118, {kAnyNodeAbstract, kBaseNodeAbstract, kAppearanceChildNodeAbstract, kTextureNodeAbstract}, 1, "Multi Texture", 3, 7,
         {
             {"alpha", kInputOutput, kTypeSFFloat, kFlagsLook, 30, Float, "1"},
             {"color", kInputOutput, kTypeSFColor, kFlagsLook, 30, Text, "1 1 1"},
             {"function", kInputOutput, kTypeMFString, kFlagsLook, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"mode", kInputOutput, kTypeMFString, kFlagsLook, 30},
             {"source", kInputOutput, kTypeMFString, kFlagsLook, 30},
             {"texture", kInputOutput, kTypeMFNode, kFlagsLook, 30, None, nullptr, {kTextureNodeAbstract}},
         }},
        {72, "MultiTextureCoordinate", 30, 18, 2, 118, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometricPropertyNodeAbstract, kTextureCoordinateNodeAbstract}, 1, "MultiTexture Coordinate", 2, 7,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"texCoord", kInputOutput, kTypeMFNode, kFlagsLook, 30, None, nullptr, {kTextureCoordinateNodeAbstract}},
         }},
        {73, "MultiTextureTransform", 30, 18, 2, 118, {kAnyNodeAbstract, kBaseNodeAbstract, kAppearanceChildNodeAbstract, kTextureTransformNodeAbstract}, 1, "MultiTexture Transform", 3, 8,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"textureTransform", kInputOutput, kTypeMFNode, kFlagsLook, 30, None, nullptr, {kTextureTransformNodeAbstract}},
         }},
        // Without X3D 3.2's textureProperties field.
        {89, "PixelTexture", 20, 18, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kAppearanceChildNodeAbstract, kTextureNodeAbstract, kTexture2DNodeAbstract}, 1, "Pixel Texture", 3, 9,
         {
             {"image", kInputOutput, kTypeSFImage, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
        {113, "TextureCoordinate", 20, 18, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometricPropertyNodeAbstract, kTextureCoordinateNodeAbstract}, 1, "Texture Coordinate", 2, 9,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"point", kInputOutput, kTypeMFVec2f, kFlagsLook, 20},
         }},
        {114, "TextureCoordinateGenerator", 30, 18, 2, 118, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometricPropertyNodeAbstract, kTextureCoordinateNodeAbstract}, 1, "TextureCoordinate Generator", 2, 10,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"mode", kInputOutput, kTypeSFString, kFlagsLook, 30, String, "SPHERE", {}, {"SPHERE", "CAMERASPACENORMAL", "CAMERASPACEPOSITION", "CAMERASPACEREFLECTIONVECTOR", "SPHERE-LOCAL", "COORD", "COORD-EYE", "NOISE", "NOISE-EYE", "SPHERE-REFLECT", "SPHERE-REFLECT-LOCAL"}},
             {"parameter", kInputOutput, kTypeMFFloat, kFlagsLook, 30},
         }},
        {115, "TextureTransform", 20, 18, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kAppearanceChildNodeAbstract, kTextureTransformNodeAbstract, kTextureTransform2DNodeAbstract}, 1, "Texture Transform", 3, 10,
         {
             {"center", kInputOutput, kTypeSFVec2f, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"rotation", kInputOutput, kTypeSFFloat, kFlagsLook, 20},
             {"scale", kInputOutput, kTypeSFVec2f, kFlagsLook, 20, Text, "1 1"},
             {"translation", kInputOutput, kTypeSFVec2f, kFlagsLook, 20},
         }},

        // X3D 3.2
        {159, "TextureProperties", 32, 18, 2, 118, {kBaseNodeAbstract, kAnyNodeAbstract}, 13, "Texture Properties", 7, 53, {
            {"anisotropicDegree", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Double, "1"},
            {"borderColor", kInputOutput, kTypeSFColorRGBA, kFlagsLook, 32, Text, "0 0 0 0"},
            {"borderWidth", kInputOutput, kTypeSFInt32, kFlagsLook, 32, Int, "0"},
            {"boundaryModeR", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "REPEAT"},
            {"boundaryModeS", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "REPEAT"},
            {"boundaryModeT", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "REPEAT"},
            {"generateMipMaps", kInitializeOnly, kTypeSFBool, kFlagsLook, 32, Bool, "FALSE"},
            {"magnificationFilter", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "FASTEST"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"minificationFilter", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "FASTEST"},
            {"textureCompression", kInputOutput, kTypeSFString, kFlagsLook, 32, String, "FASTEST"},
            {"texturePriority", kInputOutput, kTypeSFFloat, kFlagsLook, 32, Double, "0"},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
