// Catalogue rows of the X3D 3.1 3D-texturing (component Texturing3D) and cube-map
// (component CubeMapTexturing) node types, ids 147 to 156.
#include "x3dcatalog/X3dLaterNodeGroups.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> texturing3DNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        // Texturing3D
        {147, "ComposedTexture3D", 31, 33, 1, 64, {380, 328, 358, 349, 333}, 12, "Composed Texture3D", 6, 7, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"repeatR", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"texture", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {359}},
        }},
        {148, "ImageTexture3D", 31, 33, 2, 64, {380, 338, 328, 358, 349, 333}, 12, "Image Texture3D", 6, 12, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"repeatR", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"url", kInputOutput, kTypeMFString, kFlagsLook, 31, None, nullptr, {}, {}, 0x40},
        }},
        {149, "PixelTexture3D", 31, 33, 1, 64, {380, 328, 358, 349, 333}, 12, "Pixel Texture3D", 6, 18, {
            {"image", kInputOutput, kTypeMFInt32, kFlagsLook, 31, Text, "0 0 0 0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"repeatR", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
        }},
        {150, "TextureCoordinate3D", 31, 33, 1, 64, {357, 328, 346, 333}, 12, "TextureCoordinate 3D", 6, 23, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"point", kInputOutput, kTypeMFVec3f, kFlagsLook, 31},
        }},
        {151, "TextureCoordinate4D", 31, 33, 1, 64, {357, 328, 346, 333}, 12, "TextureCoordinate 4D", 6, 24, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"point", kInputOutput, kTypeMFVec4f, kFlagsLook, 31},
        }},
        {152, "TextureTransformMatrix3D", 31, 33, 1, 64, {360, 328, 349, 333}, 12, "TextureTransform Matrix3D", 6, 25, {
            {"matrix", kInputOutput, kTypeSFMatrix4f, kFlagsLook, 31, Text, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
        }},
        {153, "TextureTransform3D", 31, 33, 1, 64, {360, 328, 349, 333}, 12, "TextureTransform 3D", 6, 26, {
            {"center", kInputOutput, kTypeSFVec3f, kFlagsLook, 31, Text, "0 0 0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"rotation", kInputOutput, kTypeSFRotation, kFlagsLook, 31, Text, "0 0 1 0"},
            {"scale", kInputOutput, kTypeSFVec3f, kFlagsLook, 31, Text, "1 1 1"},
            {"translation", kInputOutput, kTypeSFVec3f, kFlagsLook, 31, Text, "0 0 0"},
        }},

        // CubeMapTexturing
        {154, "ComposedCubeMapTexture", 31, 34, 1, 64, {395, 328, 358, 349, 333}, 12, "ComposedCube MapTexture", 6, 5, {
            {"back", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {359}},
            {"bottom", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {359}},
            {"front", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {359}},
            {"left", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {359}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"right", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {359}},
            {"top", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {359}},
        }},
        {155, "GeneratedCubeMapTexture", 31, 34, 3, 64, {395, 328, 358, 349, 333}, 0, "GeneratedCube MapTexture", 6, 10, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"size", kInputOutput, kTypeSFInt32, kFlagsLook, 31, Int, "128"},
            {"update", kInputOutput, kTypeSFString, kFlagsLook, 31, String, "NONE", {}, {"NONE", "NEXT_FRAME_ONLY", "ALWAYS"}, 0x02},
        }},
        {156, "ImageCubeMapTexture", 31, 34, 2, 64, {395, 338, 328, 358, 349, 333}, 12, "ImageCube MapTexture", 6, 11, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"url", kInputOutput, kTypeMFString, kFlagsLook, 31, None, nullptr, {}, {}, 0x40},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
