// Node-type rows of the Shaders component (31) of X3D 3.1: the programmable
// shaders, their parts and programs and the vertex attributes, ids 133 to 140.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Builds the shader rows once, on the first call, in a function-local static, and returns a view
// of them that stays valid for the rest of the program and owns nothing. Rows refer to each other
// by bare type id: `parts` of ComposedShader names 139 and `programs` of ProgramShader names 140,
// so renumbering either target row means changing that literal too. The two 31s after a node's
// name differ in meaning: first X3D version 3.1, then component 31. The version comes again in
// each field entry, and entries that end there, such as `activate`, give no default, node types or
// value list.
std::span<const NodeTypeRow> shadersNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {133, "ComposedShader", 31, 31, 1, 96, {kShaderNodeAbstract, kProgrammableShaderObjectAbstract, kAnyNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 12, "Composed Shader", 6, 6, {
            {"activate", kInputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isSelected", kOutputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isValid", kOutputOnly, kTypeSFBool, kFlagsPlain, 31},
            {"language", kInitializeOnly, kTypeSFString, kFlagsPlain, 31, None, nullptr, {}, {"CG", "GLSL", "HLSL"}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"parts", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {139}}, // ShaderPart
        }},
        {134, "FloatVertexAttribute", 31, 31, 1, 96, {kVertexAttributeNodeAbstract, kAnyNodeAbstract, kGeometricPropertyNodeAbstract, kBaseNodeAbstract}, 12, "FloatVertex Attribute", 6, 8, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"name", kInitializeOnly, kTypeSFString, kFlagsPlain, 31},
            {"numComponents", kInitializeOnly, kTypeSFInt32, kFlagsLook, 31, Int, "4"},
            {"value", kInputOutput, kTypeMFFloat, kFlagsLook, 31},
        }},
        {135, "Matrix3VertexAttribute", 31, 31, 1, 96, {kVertexAttributeNodeAbstract, kAnyNodeAbstract, kGeometricPropertyNodeAbstract, kBaseNodeAbstract}, 12, "Matrix3 VertexAttribute", 6, 15, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"name", kInitializeOnly, kTypeSFString, kFlagsPlain, 31},
            {"value", kInputOutput, kTypeMFMatrix3d, kFlagsLook, 31},
        }},
        {136, "Matrix4VertexAttribute", 31, 31, 1, 96, {kVertexAttributeNodeAbstract, kAnyNodeAbstract, kGeometricPropertyNodeAbstract, kBaseNodeAbstract}, 12, "Matrix4 VertexAttribute", 6, 16, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"value", kInputOutput, kTypeMFMatrix4d, kFlagsLook, 31},
        }},
        {137, "PackagedShader", 31, 31, 1, 96, {kShaderNodeAbstract, kUrlObjectAbstract, kAnyNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 12, "Packaged Shader", 6, 17, {
            {"activate", kInputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isSelected", kOutputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isValid", kOutputOnly, kTypeSFBool, kFlagsPlain, 31},
            {"language", kInitializeOnly, kTypeSFString, kFlagsPlain, 31, None, nullptr, {}, {"CG", "GLSL", "HLSL"}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"url", kInputOutput, kTypeMFString, kFlagsLook, 31, None, nullptr, {}, {}, 0x80},
        }},
        {138, "ProgramShader", 31, 31, 1, 96, {kShaderNodeAbstract, kAnyNodeAbstract, kAppearanceChildNodeAbstract, kBaseNodeAbstract}, 12, "Program Shader", 6, 19, {
            {"activate", kInputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isSelected", kOutputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isValid", kOutputOnly, kTypeSFBool, kFlagsPlain, 31},
            {"language", kInitializeOnly, kTypeSFString, kFlagsPlain, 31, None, nullptr, {}, {"CG", "GLSL", "HLSL"}, 0x02},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"programs", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {140}}, // ShaderProgram
        }},
        {139, "ShaderPart", 31, 31, 1, 96, {kBaseNodeAbstract, kUrlObjectAbstract, kAnyNodeAbstract}, 12, "Shader Part", 6, 21, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"type", kInputOutput, kTypeSFString, kFlagsLook, 31, String, "VERTEX", {}, {"VERTEX", "FRAGMENT"}, 0x02},
            {"url", kInputOutput, kTypeMFString, kFlagsLook, 31, None, nullptr, {}, {}, 0x80},
        }},
        {140, "ShaderProgram", 31, 31, 1, 96, {kBaseNodeAbstract, kUrlObjectAbstract, kAnyNodeAbstract}, 12, "Shader Program", 6, 22, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"type", kInputOutput, kTypeSFString, kFlagsLook, 31, String, "VERTEX", {}, {"VERTEX", "FRAGMENT"}, 0x02},
            {"url", kInputOutput, kTypeMFString, kFlagsLook, 31, None, nullptr, {}, {}, 0x80},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
