// Node-type rows of the Geometry2D component (14), in registration order. One
// generic builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Hands out a read-only view of a constant table, one row per planar shape, with the fields nested
// inside their row. The table is a function-local static, built once on the first call, so the
// returned span stays valid afterwards and later calls see the same rows. Entries are positional:
// a field without a default, such as startAngle, simply stops early, while closureType needs the
// empty braces so that PIE and CHORD land in the value list and not among the accepted node types.
// Rows ascend by type id and fields by name, an order a new entry should keep.
std::span<const NodeTypeRow> geometry2DNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {3, "Arc2D", 30, 14, 2, 64, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Arc2D", 1, 1,
         {
             {"endAngle", kInitializeOnly, kTypeSFFloat, kFlagsShape, 30, Float, "1.570796"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"radius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 30, Float, "1"},
             {"startAngle", kInitializeOnly, kTypeSFFloat, kFlagsShape, 30},
         }},
        {4, "ArcClose2D", 30, 14, 2, 64, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "ArcClose2D", 1, 2,
         {
             {"closureType", kInitializeOnly, kTypeSFString, kFlagsShape, 30, String, "PIE", {}, {"PIE", "CHORD"}},
             {"endAngle", kInitializeOnly, kTypeSFFloat, kFlagsShape, 30, Float, "1.570796"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"radius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 30, Float, "1"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30},
             {"startAngle", kInitializeOnly, kTypeSFFloat, kFlagsShape, 30},
         }},
        {13, "Circle2D", 30, 14, 2, 64, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Circle2D", 1, 4,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"radius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 30, Float, "1"},
         }},
        {28, "Disk2D", 30, 14, 2, 64, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Disk2D", 1, 7,
         {
             {"innerRadius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"outerRadius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 30, Float, "1"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30},
         }},
        {93, "Polyline2D", 30, 14, 1, 80, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Polyline2D", 1, 23,
         {
             {"lineSegments", kInitializeOnly, kTypeMFVec2f, kFlagsShape, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
         }},
        {94, "Polypoint2D", 30, 14, 1, 80, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Polypoint2D", 1, 24,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             // An initializeOnly points list in place of X3D 3.2's inputOutput point.
             {"points", kInitializeOnly, kTypeMFVec2f, kFlagsShape, 30},
         }},
        {99, "Rectangle2D", 30, 14, 1, 80, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Rectangle2D", 1, 25,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"size", kInitializeOnly, kTypeSFVec2f, kFlagsShape, 30, Text, "2 2"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30},
         }},
        {123, "TriangleSet2D", 30, 14, 1, 80, {kAnyNodeAbstract, kBaseNodeAbstract, kGeometryNodeAbstract}, 2, "Triangle Set2D", 1, 30,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {kMetadataAbstract}},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30},
             {"vertices", kInputOutput, kTypeMFVec2f, kFlagsShape, 30},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
