// Node-type rows of the CubeMapTexturing component (34) of X3D 3.1, ids 154
// to 156.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Supplies the three cube map texture types as constant rows that differ in where the images come
// from: six separate 2D texture nodes, a generated map with a size and an update mode, or a url
// list. Each row carries mask 64, although the levels are 1, 3 and 2, because component 34 appears
// only in profile 7, at level 3; a type of level 4 would get mask 0. Defaults are written as text
// beside their kind, so the size is "128" with Int. The rows are a function-local static and the
// returned span stays valid after the call.
std::span<const NodeTypeRow> cubeMapTexturingNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {154, "ComposedCubeMapTexture", 31, 34, 1, 64, {kEnvironmentTextureNodeAbstract, kAnyNodeAbstract, kTextureNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 12, "ComposedCube MapTexture", 6, 5, {
            {"back", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kTexture2DNodeAbstract}},
            {"bottom", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kTexture2DNodeAbstract}},
            {"front", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kTexture2DNodeAbstract}},
            {"left", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kTexture2DNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"right", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kTexture2DNodeAbstract}},
            {"top", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kTexture2DNodeAbstract}},
        }},
        {155, "GeneratedCubeMapTexture", 31, 34, 3, 64, {kEnvironmentTextureNodeAbstract, kAnyNodeAbstract, kTextureNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 0, "GeneratedCube MapTexture", 6, 10, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"size", kInputOutput, kTypeSFInt32, kFlagsLook, 31, Int, "128"},
            {"update", kInputOutput, kTypeSFString, kFlagsLook, 31, String, "NONE", {}, {"NONE", "NEXT_FRAME_ONLY", "ALWAYS"}, 0x02},
        }},
        {156, "ImageCubeMapTexture", 31, 34, 2, 64, {kEnvironmentTextureNodeAbstract, kUrlObjectAbstract, kAnyNodeAbstract, kTextureNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 12, "ImageCube MapTexture", 6, 11, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"url", kInputOutput, kTypeMFString, kFlagsLook, 31, None, nullptr, {}, {}, 0x40},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
