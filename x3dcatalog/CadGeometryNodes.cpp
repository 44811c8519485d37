// Catalogue rows of the CAD geometry node types (component CADGeometry, X3D 3.1),
// ids 141 to 146.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Supplies the six CADGeometry node types as constant rows, each naming a type and listing its
// fields in alphabetical order with access, value type, default text and accepted node types. The
// table is a function-local static, built on the first call, so the returned span stays valid for
// the rest of the program. The run 32, 2, 96 in the CADPart row agrees with the component table:
// component 32 has level 2 in profiles 6 and 7, so bits 5 and 6 give 32 + 64 = 96. Bare ids such
// as 63 and 131 refer to single node types and must follow any renumbering.
std::span<const NodeTypeRow> cadGeometryNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {141, "CADAssembly", 31, 32, 2, 96, {kGroupingNodeAbstract, kProductStructureChildNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 12, "CADAssembly", 6, 1, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {kChildNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "-1 -1 -1"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 31, None, nullptr, {kChildNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {kChildNodeAbstract}},
        }},
        {142, "CADFace", 31, 32, 2, 96, {kProductStructureChildNodeAbstract, kBoundedObjectAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 12, "CADFace", 6, 2, {
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "-1 -1 -1"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"shape", kInputOutput, kTypeSFNode, kFlagsShape, 31, None, nullptr, {kShapeNodeAbstract, 63}}, // LOD
        }},
        {143, "CADLayer", 31, 32, 2, 96, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 12, "CADLayer", 6, 3, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {kChildNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "-1 -1 -1"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 31, None, nullptr, {kChildNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {kChildNodeAbstract}},
            {"visible", kInputOutput, kTypeMFBool, kFlagsShape, 31},
        }},
        {144, "CADPart", 31, 32, 2, 96, {kGroupingNodeAbstract, kProductStructureChildNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 12, "CADPart", 6, 4, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {kChildNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 31, Text, "-1 -1 -1"},
            {"center", kInputOutput, kTypeSFVec3f, kFlagsShape, 31, Text, "0 0 0"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 31, None, nullptr, {kChildNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 31, None, nullptr, {kChildNodeAbstract}},
            {"rotation", kInputOutput, kTypeSFRotation, kFlagsShape, 31, Text, "0 0 1 0"},
            {"scale", kInputOutput, kTypeSFVec3f, kFlagsShape, 31, Text, "1 1 1"},
            {"scaleOrientation", kInputOutput, kTypeSFRotation, kFlagsShape, 31, Text, "0 0 1 0"},
            {"translation", kInputOutput, kTypeSFVec3f, kFlagsShape, 31, Text, "0 0 0"},
        }},
        {145, "IndexedQuadSet", 31, 32, 1, 96, {kComposedGeometryNodeAbstract, kAnyNodeAbstract, kGeometryNodeAbstract, kBaseNodeAbstract}, 12, "Indexed QuadSet", 6, 13, {
            {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
            {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"color", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kColorNodeAbstract}},
            {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 31, None, nullptr, {kCoordinateNodeAbstract}},
            {"fogCoord", kInputOutput, kTypeSFNode, kFlagsShape, 31, None, nullptr, {131}}, // FogCoordinate
            {"index", kInitializeOnly, kTypeMFInt32, kFlagsLook, 31},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kNormalNodeAbstract}},
            {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"set_index", kInputOnly, kTypeMFInt32, kFlagsShape, 31},
            {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kTextureCoordinateNodeAbstract}},
        }},
        {146, "QuadSet", 31, 32, 1, 96, {kComposedGeometryNodeAbstract, kAnyNodeAbstract, kGeometryNodeAbstract, kBaseNodeAbstract}, 12, "Quad Set", 6, 20, {
            {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
            {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"color", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kColorNodeAbstract}},
            {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 31, None, nullptr, {kCoordinateNodeAbstract}},
            {"fogCoord", kInputOutput, kTypeSFNode, kFlagsShape, 31, None, nullptr, {131}}, // FogCoordinate
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 31, None, nullptr, {kMetadataAbstract}},
            {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kNormalNodeAbstract}},
            {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
            {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {kTextureCoordinateNodeAbstract}},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
