// Node-type rows of the Rendering component (11): colours, coordinates, normals
// and the point, line and triangle geometries, in registration order.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> renderingNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {15, "Color", 20, 11, 1, 126, {328, 333, 343, 346}, 1, "Color", 2, 1,
         {
             {"color", kInputOutput, kTypeMFColor, kFlagsLook, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
         }},
        {17, "ColorRGBA", 30, 11, 1, 126, {328, 333, 343, 346}, 1, "ColorRGBA", 2, 2,
         {
             {"color", kInputOutput, kTypeMFColorRGBA, kFlagsLook, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
         }},
        {21, "Coordinate", 20, 11, 1, 126, {328, 333, 345, 346}, 1, "Coordinate", 2, 3,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"point", kInputOutput, kTypeMFVec3f, kFlagsShape, 20},
         }},
        {52, "IndexedLineSet", 20, 11, 1, 126, {328, 333, 347}, 2, "Indexed LineSet", 1, 12,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {343}},
             {"colorIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsLook, 20},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 20, None, nullptr, {345}},
             {"coordIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsShape, 20},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
         }},
        {53, "IndexedTriangleFanSet", 30, 11, 3, 114, {328, 333, 344, 347}, 2, "IndexedTriangle FanSet", 1, 13,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {343}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {345}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"index", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsShape, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {348}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {357}},
         }},
        {54, "IndexedTriangleSet", 30, 11, 3, 114, {328, 333, 344, 347}, 2, "IndexedTriangle Set", 1, 14,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {343}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {345}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"index", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsShape, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {348}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {357}},
         }},
        {55, "IndexedTriangleStripSet", 30, 11, 3, 114, {328, 333, 344, 347}, 2, "IndexedTriangle StripSet", 1, 15,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {343}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 31, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {345}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"index", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsShape, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {348}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {357}},
         }},
        {61, "LineSet", 30, 11, 1, 126, {328, 333, 347}, 2, "LineSet", 1, 16,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {343}},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {345}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"vertexCount", kInputOutput, kTypeMFInt32, kFlagsShape, 30},
         }},
        {75, "Normal", 20, 11, 2, 118, {328, 333, 346, 348}, 1, "Normal", 2, 8,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"vector", kInputOutput, kTypeMFVec3f, kFlagsLook, 20},
         }},
        {92, "PointSet", 20, 11, 1, 126, {328, 333, 347}, 2, "Point Set", 1, 22,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {343}},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 20, None, nullptr, {345}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
         }},
        {121, "TriangleFanSet", 30, 11, 3, 114, {328, 333, 344, 347}, 2, "Triangle FanSet", 1, 28,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {343}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {345}},
             {"fanCount", kInputOutput, kTypeMFInt32, kFlagsShape, 30},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {348}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {357}},
         }},
        {122, "TriangleSet", 30, 11, 3, 114, {328, 333, 344, 347}, 2, "Triangle Set", 1, 29,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {343}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {345}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {348}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {357}},
         }},
        {124, "TriangleStripSet", 30, 11, 3, 114, {328, 333, 344, 347}, 2, "Triangle StripSet", 1, 31,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {343}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, None, nullptr, {345}},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, None, nullptr, {332}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {348}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, Bool, "TRUE"},
             {"stripCount", kInputOutput, kTypeMFInt32, kFlagsShape, 30},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, None, nullptr, {357}},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
