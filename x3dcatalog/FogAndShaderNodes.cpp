// Catalogue rows of the X3D 3.1 fog node types (component EnvironmentalEffects)
// and the programmable shader node types (component Shaders), ids 131 to 140.
#include "x3dcatalog/X3dLaterNodeGroups.h"

#include "docmodel/GenValue.h"

namespace vrml {

// Holds fog and shader rows whose parent and accepted types are written as plain numbers instead
// of named constants. Some of these numbers point back into this table: parts of ComposedShader
// accepts 139, the ShaderPart row, and programs of ProgramShader accepts 140, the ShaderProgram
// row, so renumbering either row means changing the reference too. Ids run without gaps, which
// puts 139 at index 139 - 131 = 8. A list of permitted strings does not imply a default: language
// offers three choices with kind None and nullptr, while type starts as "VERTEX", one of its own
// two choices. The span's length comes from the array, so added rows need no count.
std::span<const NodeTypeRow> fogAndShaderNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        // EnvironmentalEffects
        {131, "FogCoordinate", 31, 24, 4, 0, {346, 328, 333}, 12, "Fog Coordinate", 6, 9, {
            {"depth", kInputOutput, kTypeMFFloat, kFlagsShape, 31},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
        }},
        {132, "LocalFog", 31, 24, 4, 0, {331, 376, 328, 333}, 12, "LocalFog", 6, 14, {
            {"color", kInputOutput, kTypeSFColor, kFlagsLook, 31, Text, "1 1 1"},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 31, Bool, "TRUE"},
            {"fogType", kInputOutput, kTypeSFString, kFlagsLook, 31, String, "LINEAR", {}, {"LINEAR", "EXPONENTIAL"}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"visibilityRange", kInputOutput, kTypeSFFloat, kFlagsShape, 31, Double, "0"},
        }},

        // Shaders
        {133, "ComposedShader", 31, 31, 1, 96, {378, 377, 328, 349, 333}, 12, "Composed Shader", 6, 6, {
            {"activate", kInputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isSelected", kOutputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isValid", kOutputOnly, kTypeSFBool, kFlagsPlain, 31},
            {"language", kInitializeOnly, kTypeSFString, kFlagsPlain, 31, None, nullptr, {}, {"CG", "GLSL", "HLSL"}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"parts", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {139}}, // ShaderPart
        }},
        {134, "FloatVertexAttribute", 31, 31, 1, 96, {379, 328, 346, 333}, 12, "FloatVertex Attribute", 6, 8, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"name", kInitializeOnly, kTypeSFString, kFlagsPlain, 31},
            {"numComponents", kInitializeOnly, kTypeSFInt32, kFlagsLook, 31, Int, "4"},
            {"value", kInputOutput, kTypeMFFloat, kFlagsLook, 31},
        }},
        {135, "Matrix3VertexAttribute", 31, 31, 1, 96, {379, 328, 346, 333}, 12, "Matrix3 VertexAttribute", 6, 15, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"name", kInitializeOnly, kTypeSFString, kFlagsPlain, 31},
            {"value", kInputOutput, kTypeMFMatrix3d, kFlagsLook, 31},
        }},
        {136, "Matrix4VertexAttribute", 31, 31, 1, 96, {379, 328, 346, 333}, 12, "Matrix4 VertexAttribute", 6, 16, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"value", kInputOutput, kTypeMFMatrix4d, kFlagsLook, 31},
        }},
        {137, "PackagedShader", 31, 31, 1, 96, {378, 338, 328, 349, 333}, 12, "Packaged Shader", 6, 17, {
            {"activate", kInputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isSelected", kOutputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isValid", kOutputOnly, kTypeSFBool, kFlagsPlain, 31},
            {"language", kInitializeOnly, kTypeSFString, kFlagsPlain, 31, None, nullptr, {}, {"CG", "GLSL", "HLSL"}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"url", kInputOutput, kTypeMFString, kFlagsLook, 31, None, nullptr, {}, {}, 0x80},
        }},
        {138, "ProgramShader", 31, 31, 1, 96, {378, 328, 349, 333}, 12, "Program Shader", 6, 19, {
            {"activate", kInputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isSelected", kOutputOnly, kTypeSFBool, kFlagsLook, 31},
            {"isValid", kOutputOnly, kTypeSFBool, kFlagsPlain, 31},
            {"language", kInitializeOnly, kTypeSFString, kFlagsPlain, 31, None, nullptr, {}, {"CG", "GLSL", "HLSL"}, 0x02},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"programs", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {140}}, // ShaderProgram
        }},
        {139, "ShaderPart", 31, 31, 1, 96, {333, 338, 328}, 12, "Shader Part", 6, 21, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"type", kInputOutput, kTypeSFString, kFlagsLook, 31, String, "VERTEX", {}, {"VERTEX", "FRAGMENT"}, 0x02},
            {"url", kInputOutput, kTypeMFString, kFlagsLook, 31, None, nullptr, {}, {}, 0x80},
        }},
        {140, "ShaderProgram", 31, 31, 1, 96, {333, 338, 328}, 12, "Shader Program", 6, 22, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"type", kInputOutput, kTypeSFString, kFlagsLook, 31, String, "VERTEX", {}, {"VERTEX", "FRAGMENT"}, 0x02},
            {"url", kInputOutput, kTypeMFString, kFlagsLook, 31, None, nullptr, {}, {}, 0x80},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
