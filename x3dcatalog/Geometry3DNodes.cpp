// Node-type rows of the Geometry3D component (13), in registration order. One
// generic builder turns each row into a definition.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"

namespace vrml {

std::span<const NodeTypeRow> geometry3DNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {12, "Box", 20, 13, 1, 94, {347, 328, 333}, 2, "Box", 1, 3,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"size", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 20, Text, "2 2 2"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
        {18, "Cone", 20, 13, 1, 94, {328, 333, 347}, 2, "Cone", 1, 5,
         {
             {"bottom", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"bottomRadius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
             {"height", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "2"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"side", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
        {25, "Cylinder", 20, 13, 1, 94, {328, 333, 347}, 2, "Cylinder", 1, 6,
         {
             {"bottom", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"height", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "2"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"radius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
             {"side", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"top", kInputOutput, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
        {29, "ElevationGrid", 20, 13, 3, 84, {328, 333, 347}, 2, "Elevation Grid", 1, 8,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {343}},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"creaseAngle", kInitializeOnly, kTypeSFFloat, kFlagsLook, 20},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"height", kInitializeOnlyInputOnly, kTypeMFFloat, kFlagsShape, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {348}},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {357}},
             {"xDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 20},
             {"xSpacing", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
             {"zDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 20},
             {"zSpacing", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
         }},
        // The caps, ccw, convex and creaseAngle (SFFloat) are initializeOnly and the four
        // lists take set_ events, as in X3D 3.2. The lists default to X3D's unit square
        // swept along a two-point spine without scaling or rotation.
        {31, "Extrusion", 20, 13, 4, 80, {328, 333, 347}, 2, "Extrusion", 1, 9,
         {
             {"beginCap", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"convex", kInitializeOnly, kTypeSFBool, kFlagsShape, 20, Bool, "TRUE"},
             {"creaseAngle", kInitializeOnly, kTypeSFFloat, kFlagsLook, 20},
             {"crossSection", kInitializeOnlyInputOnly, kTypeMFVec2f, kFlagsShape, 20, Text, "1 1 1 -1 -1 -1 -1 1 1 1"},
             {"endCap", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"orientation", kInitializeOnlyInputOnly, kTypeMFRotation, kFlagsShape, 20, Text, "0 0 1 0"},
             {"scale", kInitializeOnlyInputOnly, kTypeMFVec2f, kFlagsShape, 20, Text, "1 1"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"spine", kInitializeOnlyInputOnly, kTypeMFVec3f, kFlagsShape, 20, Text, "0 0 0 0 1 0"},
         }},
        {51, "IndexedFaceSet", 20, 13, 2, 94, {328, 333, 344, 347}, 2, "Indexed FaceSet", 1, 11,
         {
             {"attrib", kInputOutput, kTypeMFNode, kFlagsLook, 31, None, nullptr, {379}},
             {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"color", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {343}},
             {"colorIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsLook, 20},
             {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"convex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 20, None, nullptr, {345}},
             {"coordIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsShape, 20},
             {"creaseAngle", kInitializeOnly, kTypeSFFloat, kFlagsLook, 20},
             {"fogCoord", kInputOutput, kTypeSFNode, kFlagsLook, 31, None, nullptr, {131}},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {348}},
             {"normalIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsLook, 20},
             {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
             {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 20, None, nullptr, {357}},
             {"texCoordIndex", kInitializeOnlyInputOnly, kTypeMFInt32, kFlagsLook, 20},
         }},
        {105, "Sphere", 20, 13, 1, 94, {328, 333, 347}, 2, "Sphere", 1, 26,
         {
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {332}},
             {"radius", kInitializeOnly, kTypeSFFloat, kFlagsShape, 20, Float, "1"},
             {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 20, Bool, "TRUE"},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
