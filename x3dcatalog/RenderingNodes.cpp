// Node-type rows of the Rendering component (11) by type id: colours,
// coordinates, normals, the point, line and triangle geometries, and X3D 3.2's
// ClipPlane.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Supplies a span over a static array built once, linking geometry rows to the property nodes they
// may hold. The link is by abstract type: a color field accepts kColorNodeAbstract, which both
// Color and ColorRGBA list among their ancestors, while fogCoord names the single id 131. Flags
// split the fields by effect: coordinates, indices and counts carry kFlagsShape, colours, normals
// and texture coordinates carry kFlagsLook, and metadata stays kFlagsPlain. Index fields use
// kInitializeOnlyInputOnly, whereas fanCount, stripCount and vertexCount are kInputOutput. A
// field's version number can exceed its row's, as with attrib at 31 inside IndexedLineSet at 20.
std::span<const NodeTypeRow> renderingNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {15, "Color", 20, 11, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kColorNodeAbstract, kGeometricPropertyNodeAbstract}, 1, "Color", 2, 1,
         {
             {"color", kInputOutput, kTypeMFColor, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
         }},
        {17, "ColorRGBA", 30, 11, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kColorNodeAbstract, kGeometricPropertyNodeAbstract}, 1, "ColorRGBA", 2, 2,
         {
             {"color", kInputOutput, kTypeMFColorRGBA, kFlagsLook, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
         }},
        {21, "Coordinate", 20, 11, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kCoordinateNodeAbstract, kGeometricPropertyNodeAbstract}, 1, "Coordinate", 2, 3,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"point", kInputOutput, kTypeMFVec3f, kFlagsShape, 20},
         }},
        {52, "IndexedLineSet", 20, 11, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Indexed LineSet", 1, 12,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kColorNodeAbstract}},
             {"colorIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsLook, 20},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 20, None, nullptr, {kCoordinateNodeAbstract}},
             {"coordIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsShape, 20},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
         }},
        {53, "IndexedTriangleFanSet", 30, 11, 3, 114, {kAnyNodeAbstract, kBaseNodeAbstract, kComposedGeometryNodeAbstract, kGeometryNodeAbstract}, 2, "IndexedTriangle FanSet", 1, 13,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kColorNodeAbstract}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {kCoordinateNodeAbstract}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"index", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsShape, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kNormalNodeAbstract}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureCoordinateNodeAbstract}},
         }},
        {54, "IndexedTriangleSet", 30, 11, 3, 114, {kAnyNodeAbstract, kBaseNodeAbstract, kComposedGeometryNodeAbstract, kGeometryNodeAbstract}, 2, "IndexedTriangle Set", 1, 14,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kColorNodeAbstract}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {kCoordinateNodeAbstract}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"index", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsShape, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kNormalNodeAbstract}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureCoordinateNodeAbstract}},
         }},
        {55, "IndexedTriangleStripSet", 30, 11, 3, 114, {kAnyNodeAbstract, kBaseNodeAbstract, kComposedGeometryNodeAbstract, kGeometryNodeAbstract}, 2, "IndexedTriangle StripSet", 1, 15,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kColorNodeAbstract}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {kCoordinateNodeAbstract}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"index", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsShape, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kNormalNodeAbstract}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureCoordinateNodeAbstract}},
         }},
        {61, "LineSet", 30, 11, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "LineSet", 1, 16,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kColorNodeAbstract}},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {kCoordinateNodeAbstract}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"vertexCount", kInputOutput, kTypeMFInt32, kFlagsShape, 30},
         }},
        {75, "Normal", 20, 11, 2, 118, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometricPropertyNodeAbstract, kNormalNodeAbstract}, 1, "Normal", 2, 8,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"vector", kInputOutput, kTypeMFVec3f, kFlagsLook, 20},
         }},
        {92, "PointSet", 20, 11, 1, 126, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Point Set", 1, 22,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kColorNodeAbstract}},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 20, None, nullptr, {kCoordinateNodeAbstract}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
         }},
        {121, "TriangleFanSet", 30, 11, 3, 114, {kAnyNodeAbstract, kBaseNodeAbstract, kComposedGeometryNodeAbstract, kGeometryNodeAbstract}, 2, "Triangle FanSet", 1, 28,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kColorNodeAbstract}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {kCoordinateNodeAbstract}},
             {"fanCount", kInputOutput, kTypeMFInt32, kFlagsShape, 30},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kNormalNodeAbstract}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureCoordinateNodeAbstract}},
         }},
        {122, "TriangleSet", 30, 11, 3, 114, {kAnyNodeAbstract, kBaseNodeAbstract, kComposedGeometryNodeAbstract, kGeometryNodeAbstract}, 2, "Triangle Set", 1, 29,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kColorNodeAbstract}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {kCoordinateNodeAbstract}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kNormalNodeAbstract}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureCoordinateNodeAbstract}},
         }},
        {124, "TriangleStripSet", 30, 11, 3, 114, {kAnyNodeAbstract, kBaseNodeAbstract, kComposedGeometryNodeAbstract, kGeometryNodeAbstract}, 2, "Triangle StripSet", 1, 31,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kColorNodeAbstract}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {kCoordinateNodeAbstract}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kNormalNodeAbstract}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"stripCount", kInputOutput, kTypeMFInt32, kFlagsShape, 30},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {kTextureCoordinateNodeAbstract}},
         }},

        // X3D 3.2
        {157, "ClipPlane", 32, 11, 5, 0, {kChildNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 13, "ClipPlane", 7, 3, {
            {"enabled", kInputOutput, kTypeSFBool, kFlagsShape, 32, Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"plane", kInputOutput, kTypeSFVec4f, kFlagsShape, 32, Text, "0 1 0 0"},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
