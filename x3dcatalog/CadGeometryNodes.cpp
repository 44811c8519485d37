// Catalogue rows of the CAD geometry node types (component CADGeometry, X3D 3.1),
// ids 141 to 146.
#include "x3dcatalog/X3dLaterNodeGroups.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> cadGeometryNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {141, "CADAssembly", 31, 32, 2, 96, {340, 375, 328, 331, 333, 339}, 12, "CADAssembly", 6, 1, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {331}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "-1 -1 -1"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 31, None, nullptr, {331}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {331}},
        }},
        {142, "CADFace", 31, 32, 2, 96, {375, 339, 328, 331, 333}, 12, "CADFace", 6, 2, {
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "-1 -1 -1"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"shape", kInputOutput, kTypeSFNode, kFlagsShape, 31, None, nullptr, {352, 63}}, // LOD
        }},
        {143, "CADLayer", 31, 32, 2, 96, {340, 328, 331, 333, 339}, 12, "CADLayer", 6, 3, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {331}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "-1 -1 -1"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 31, None, nullptr, {331}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {331}},
            {"visible", kInputOutput, kTypeMFBool, kFlagsShape, 31},
        }},
        {144, "CADPart", 31, 32, 2, 96, {340, 375, 328, 331, 333, 339}, 12, "CADPart", 6, 4, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {331}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "-1 -1 -1"},
            {"center", kInputOutput, kTypeSFVec3f, kFlagsShape, 31, Text, "0 0 0"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 31, None, nullptr, {331}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {331}},
            {"rotation", kInputOutput, kTypeSFRotation, kFlagsShape, 31, Text, "0 0 1 0"},
            {"scale", kInputOutput, kTypeSFVec3f, kFlagsShape, 31, Text, "1 1 1"},
            {"scaleOrientation", kInputOutput, kTypeSFRotation, kFlagsShape, 31, Text, "0 0 1 0"},
            {"translation", kInputOutput, kTypeSFVec3f, kFlagsShape, 31, Text, "0 0 0"},
        }},
        {145, "IndexedQuadSet", 31, 32, 1, 96, {344, 328, 347, 333}, 12, "Indexed QuadSet", 6, 13, {
            {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
            {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"color", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {343}},
            {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 31, None, nullptr, {345}},
            {"fogCoord", kInputOutput, kTypeSFNode, kFlagsShape, 31, None, nullptr, {131}}, // FogCoordinate
            {"index", kInitializeOnly, kTypeMFInt32, kFlagsLook, 31},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {348}},
            {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"set_index", kInputOnly, kTypeMFInt32, kFlagsShape, 31},
            {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {357}},
        }},
        {146, "QuadSet", 31, 32, 1, 96, {344, 328, 347, 333}, 12, "Quad Set", 6, 20, {
            {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
            {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"color", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {343}},
            {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 31, None, nullptr, {345}},
            {"fogCoord", kInputOutput, kTypeSFNode, kFlagsShape, 31, None, nullptr, {131}}, // FogCoordinate
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {332}},
            {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {348}},
            {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {357}},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
