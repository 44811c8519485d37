// Node-type rows of the Texturing3D component (33) of X3D 3.1: the 3D
// textures, their coordinates and transform, ids 147 to 153.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Hands out seven rows from a static table built on the first call; the span stays valid for the
// rest of the program. The abstract types decide what fits where: ComposedTexture3D takes only
// kTexture2DNodeAbstract children, so the 3D textures, which list kTexture3DNodeAbstract instead,
// are not among them. They do list kTextureNodeAbstract, which MultiTexture accepts. Defaults of
// compound fields are one text with all numbers in it: the matrix has 16, with the ones at places
// 1, 6, 11 and 16, which is the identity. The repeat fields default to FALSE here but to TRUE on
// the 2D textures.
std::span<const NodeTypeRow> texturing3DNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {147, "ComposedTexture3D", 31, 33, 1, 64, {kTexture3DNodeAbstract, kAnyNodeAbstract, kTextureNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 12, "Composed Texture3D", 6, 7, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"repeatR", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"texture", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kTexture2DNodeAbstract}},
        }},
        {148, "ImageTexture3D", 31, 33, 2, 64, {kTexture3DNodeAbstract, kUrlObjectAbstract, kAnyNodeAbstract, kTextureNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 12, "Image Texture3D", 6, 12, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"repeatR", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"url", kInputOutput, kTypeMFString, kFlagsLook, 31, None, nullptr, {}, {}, 0x40},
        }},
        {149, "PixelTexture3D", 31, 33, 1, 64, {kTexture3DNodeAbstract, kAnyNodeAbstract, kTextureNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 12, "Pixel Texture3D", 6, 18, {
            {"image", kInputOutput, kTypeMFInt32, kFlagsLook, 31, Text, "0 0 0 0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"repeatR", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatS", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
            {"repeatT", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "FALSE"},
        }},
        {150, "TextureCoordinate3D", 31, 33, 1, 64, {kTextureCoordinateNodeAbstract, kAnyNodeAbstract, kGeometricPropertyNodeAbstract, kBaseNodeAbstract}, 12, "TextureCoordinate 3D", 6, 23, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"point", kInputOutput, kTypeMFVec3f, kFlagsLook, 31},
        }},
        {151, "TextureCoordinate4D", 31, 33, 1, 64, {kTextureCoordinateNodeAbstract, kAnyNodeAbstract, kGeometricPropertyNodeAbstract, kBaseNodeAbstract}, 12, "TextureCoordinate 4D", 6, 24, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"point", kInputOutput, kTypeMFVec4f, kFlagsLook, 31},
        }},
        {152, "TextureTransformMatrix3D", 31, 33, 1, 64, {kTextureTransformNodeAbstract, kAnyNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 12, "TextureTransform Matrix3D", 6, 25, {
            {"matrix", kInputOutput, kTypeSFMatrix4f, kFlagsLook, 31, Text, "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
        }},
        {153, "TextureTransform3D", 31, 33, 1, 64, {kTextureTransformNodeAbstract, kAnyNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 12, "TextureTransform 3D", 6, 26, {
            {"center", kInputOutput, kTypeSFVec3f, kFlagsLook, 31, Text, "0 0 0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"rotation", kInputOutput, kTypeSFRotation, kFlagsLook, 31, Text, "0 0 1 0"},
            {"scale", kInputOutput, kTypeSFVec3f, kFlagsLook, 31, Text, "1 1 1"},
            {"translation", kInputOutput, kTypeSFVec3f, kFlagsLook, 31, Text, "0 0 0"},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
