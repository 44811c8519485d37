// Node-type rows of the Geometry3D component (13), in registration order. One
// generic builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Supplies the solid shapes and face-based geometries as a span over a function-local static
// table, which outlives the call and is shared by every caller. Defaults are text tagged with a
// kind, so a vector or list is one string: Box's size is "2 2 2". Node fields pass None and
// nullptr to reach the accepted types behind them; these are mostly abstract ids, but fogCoord
// names 131, a concrete node type id. The number after the flags belongs to each field and is not
// inherited: attrib and fogCoord carry 31 in rows marked 20. Unlike the planar shapes, solid
// defaults to TRUE here.
std::span<const NodeTypeRow> geometry3DNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {12, "Box", 20, 13, 1, 94, {kGeometryNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 2, "Box", 1, 3,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"size", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "2 2 2"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
        {18, "Cone", 20, 13, 1, 94, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Cone", 1, 5,
         {
             {"bottom", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"bottomRadius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
             {"height", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "2"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"side", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
        {25, "Cylinder", 20, 13, 1, 94, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Cylinder", 1, 6,
         {
             {"bottom", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"height", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "2"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"radius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
             {"side", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"top", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
        {29, "ElevationGrid", 20, 13, 3, 84, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Elevation Grid", 1, 8,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kColorNodeAbstract}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"creaseAngle", kInitializeOnly, kTypeSFFloat, kFlagsLook, 20},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"height", kInitializeOnlyInputOnly, kTypeMFFloat, kFlagsShape, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kNormalNodeAbstract}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kTextureCoordinateNodeAbstract}},
             {"xDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 20},
             {"xSpacing", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
             {"zDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 20},
             {"zSpacing", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
         }},
        // The caps, ccw, convex and creaseAngle (SFFloat) are initializeOnly and the four
        // lists take set_ events, as in X3D 3.2. The lists default to X3D's unit square
        // swept along a two-point spine without scaling or rotation.
        {31, "Extrusion", 20, 13, 4, 80, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Extrusion", 1, 9,
         {
             {"beginCap", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"convex", kInitializeOnly, kTypeSFBool, kFlagsShape, 20, Bool, "TRUE"},
             {"creaseAngle", kInitializeOnly, kTypeSFFloat, kFlagsLook, 20},
             {"crossSection", kInitializeOnlyInputOnly, kTypeMFVec2f, kFlagsShape, 20, Text, "1 1 1 -1 -1 -1 -1 1 1 1"},
             {"endCap", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"orientation", kInitializeOnlyInputOnly, kTypeMFRotation, kFlagsShape, 20, Text, "0 0 1 0"},
             {"scale", kInitializeOnlyInputOnly, kTypeMFVec2f, kFlagsShape, 20, Text, "1 1"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"spine", kInitializeOnlyInputOnly, kTypeMFVec3f, kFlagsShape, 20, Text, "0 0 0 0 1 0"},
         }},
        {51, "IndexedFaceSet", 20, 13, 2, 94, {kAnyNodeAbstract, kBaseNodeAbstract, kComposedGeometryNodeAbstract, kGeometryNodeAbstract}, 2, "Indexed FaceSet", 1, 11,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {kVertexAttributeNodeAbstract}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kColorNodeAbstract}},
             {"colorIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsLook, 20},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"convex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 20, None, nullptr, {kCoordinateNodeAbstract}},
             {"coordIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsShape, 20},
             {"creaseAngle", kInitializeOnly, kTypeSFFloat, kFlagsLook, 20},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kNormalNodeAbstract}},
             {"normalIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsLook, 20},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {kTextureCoordinateNodeAbstract}},
             {"texCoordIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsLook, 20},
         }},
        {105, "Sphere", 20, 13, 1, 94, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Sphere", 1, 26,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"radius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
