// Node-type rows of the Texturing component (18): textures, texture coordinates
// and texture transforms, in registration order.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> texturingNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        // Without X3D 3.2's textureProperties field.
        {50, "ImageTexture", 20, 18, 1, 126, {328, 333, 349, 358, 359}, 1, "Image Texture", 3, 3,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"url", kInputOutput, kTypeMFString, kFlagsLook, 20, None, nullptr, {}, {}, 0x40},
         }},
        // Without X3D 3.2's textureProperties field.
        {70, "MovieTexture", 20, 18, 3, 80, {328, 331, 333, 336, 349, 355, 358, 359}, 1, "Movie Texture", 3, 6,
         {
             {"description", kInputOutput, kTypeSFString, kFlagsPlain, 20},
             // X3D's duration_changed, under its bare event name.
             {"duration", kOutputOnly, kTypeSFTime, kFlagsLook, 20},
             {"elapsedTime", kOutputOnly, kTypeSFTime, kFlagsLook, 20},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsLook, 20},
             {"isPaused", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"loop", kInputOutput, kTypeSFBool, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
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
        {71, "MultiTexture", 30, 18, 2, 118, {328, 333, 349, 358}, 1, "Multi Texture", 3, 7,
         {
             {"alpha", kInputOutput, kTypeSFFloat, kFlagsLook, 30, Float, "1"},
             {"color", kInputOutput, kTypeSFColor, kFlagsLook, 30, Text, "1 1 1"},
             {"function", kInputOutput, kTypeMFString, kFlagsLook, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"mode", kInputOutput, kTypeMFString, kFlagsLook, 30},
             {"source", kInputOutput, kTypeMFString, kFlagsLook, 30},
             {"texture", kInputOutput, kTypeMFNode, kFlagsLook, 30, None, nullptr, {358}},
         }},
        {72, "MultiTextureCoordinate", 30, 18, 2, 118, {328, 333, 346, 357}, 1, "MultiTexture Coordinate", 2, 7,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"texCoord", kInputOutput, kTypeMFNode, kFlagsLook, 30, None, nullptr, {357}},
         }},
        {73, "MultiTextureTransform", 30, 18, 2, 118, {328, 333, 349, 360}, 1, "MultiTexture Transform", 3, 8,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"textureTransform", kInputOutput, kTypeMFNode, kFlagsLook, 30, None, nullptr, {360}},
         }},
        // Without X3D 3.2's textureProperties field.
        {89, "PixelTexture", 20, 18, 1, 126, {328, 333, 349, 358, 359}, 1, "Pixel Texture", 3, 9,
         {
             {"image", kInputOutput, kTypeSFImage, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
        {113, "TextureCoordinate", 20, 18, 1, 126, {328, 333, 346, 357}, 1, "Texture Coordinate", 2, 9,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"point", kInputOutput, kTypeMFVec2f, kFlagsLook, 20},
         }},
        {114, "TextureCoordinateGenerator", 30, 18, 2, 118, {328, 333, 346, 357}, 1, "TextureCoordinate Generator", 2, 10,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"mode", kInputOutput, kTypeSFString, kFlagsLook, 30, String, "SPHERE", {}, {"SPHERE", "CAMERASPACENORMAL", "CAMERASPACEPOSITION", "CAMERASPACEREFLECTIONVECTOR", "SPHERE-LOCAL", "COORD", "COORD-EYE", "NOISE", "NOISE-EYE", "SPHERE-REFLECT", "SPHERE-REFLECT-LOCAL"}},
             {"parameter", kInputOutput, kTypeMFFloat, kFlagsLook, 30},
         }},
        {115, "TextureTransform", 20, 18, 1, 126, {328, 333, 349, 360, 361}, 1, "Texture Transform", 3, 10,
         {
             {"center", kInputOutput, kTypeSFVec2f, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"rotation", kInputOutput, kTypeSFFloat, kFlagsLook, 20},
             {"scale", kInputOutput, kTypeSFVec2f, kFlagsLook, 20, Text, "1 1"},
             {"translation", kInputOutput, kTypeSFVec2f, kFlagsLook, 20},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
