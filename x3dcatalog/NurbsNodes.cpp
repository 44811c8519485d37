// The node types of the NURBS component (27) in registration order: contours,
// curves, surfaces, their texture coordinates, the surface set and the three
// interpolators that evaluate a curve or surface.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

namespace {

using enum qwk::GenValueType;

// Node types accepted by id.
constexpr int16_t kContour2D = 19;
// Must equal the type id of the ContourPolyline2D row below, since the accept lists hold bare
// numbers and nothing ties the two together at compile time. The three child fields of Contour2D
// name it next to kNurbsCurve2D. Fields that accept kNurbsControlCurveNodeAbstract take it as
// well, because its row lists that abstract type.
constexpr int16_t kContourPolyline2D = 20;
// Used for the trajectoryCurve of NurbsSweptSurface, which takes this one node type. Its abstract
// types would be too wide there: kParametricGeometryNodeAbstract is also listed by the patch,
// swept, swung and trimmed surfaces, so accepting it would let a surface stand as a trajectory.
constexpr int16_t kNurbsCurve = 77;
// Named by id only in Contour2D. The crossSectionCurve of the swept surface and both curves of the
// swung surface reach this type through kNurbsControlCurveNodeAbstract instead, so removing that
// abstract type from row 78 would shut it out of those fields while Contour2D still took it.
constexpr int16_t kNurbsCurve2D = 78;
// Needed beside kTextureCoordinateNodeAbstract in the texCoord fields of the patch and trimmed
// surfaces. Row 86 lists only the base and any-node abstract types, so the texture coordinate
// abstract alone would not cover it.
constexpr int16_t kNurbsTextureCoordinate = 86;

} // namespace

// The table is a function-local static, built on the first call, so the returned span and the
// lists inside the rows stay valid after the return. Values are positional and must follow the
// member order of NodeTypeRow and FieldRow. In row 19, 30 is the version, 27 the component, 4 the
// level and 64 the profile mask, which is bit 6 and so profile 7. Rows run by ascending type id,
// and that order carries through to registration. A field with an accept list must spell out None
// and nullptr first, because the list comes after both default members.
std::span<const NodeTypeRow> nurbsNodeRows()
{
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {19, "Contour2D", 30, 27, 4, 64, {kBaseNodeAbstract, kAnyNodeAbstract}, 9, "Contour2D", 5, 2, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kNurbsCurve2D, kContourPolyline2D}},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kNurbsCurve2D, kContourPolyline2D}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kNurbsCurve2D, kContourPolyline2D}},
        }},
        {20, "ContourPolyline2D", 30, 27, 3, 64, {kNurbsControlCurveNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 9, "Contour Polyline2D", 5, 3, {
            {"controlPoint", kInputOutput, kTypeMFVec2d, kFlagsShape, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
        }},
        {22, "CoordinateDouble", 30, 27, 1, 64, {kCoordinateNodeAbstract, kAnyNodeAbstract, kGeometricPropertyNodeAbstract, kBaseNodeAbstract}, 9, "Coordinate Double", 2, 4, {
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"point", kInputOutput, kTypeMFVec3d, kFlagsShape, 30},
        }},
        {77, "NurbsCurve", 30, 27, 1, 64, {kParametricGeometryNodeAbstract, kAnyNodeAbstract, kGeometryNodeAbstract, kBaseNodeAbstract}, 9, "Nurbs Curve", 1, 17, {
            {"closed", kInitializeOnly, kTypeSFBool, kFlagsShape, 30, DefaultKind::Bool, "FALSE"},
            {"controlPoint", kInputOutput, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kCoordinateNodeAbstract}},
            {"knot", kInitializeOnly, kTypeMFDouble, kFlagsShape, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"order", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "3"},
            {"tessellation", kInputOutput, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"weight", kInputOutput, kTypeMFDouble, kFlagsShape, 30},
        }},
        {78, "NurbsCurve2D", 30, 27, 3, 64, {kNurbsControlCurveNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 9, "Nurbs Curve2D", 5, 15, {
            {"closed", kInitializeOnly, kTypeSFBool, kFlagsShape, 30, DefaultKind::Bool, "FALSE"},
            {"controlPoint", kInputOutput, kTypeMFVec2f, kFlagsShape, 30},
            {"knot", kInitializeOnly, kTypeMFDouble, kFlagsShape, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"order", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "3"},
            {"tessellation", kInputOutput, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"weight", kInputOutput, kTypeMFDouble, kFlagsShape, 30},
        }},
        {79, "NurbsOrientationInterpolator", 30, 27, 1, 64, {kChildNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 9, "NurbsOrientation Interpolator", 4, 31, {
            {"controlPoint", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kCoordinateNodeAbstract}},
            {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"knot", kInputOutput, kTypeMFDouble, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"order", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "3"},
            {"value", kOutputOnly, kTypeSFRotation, kFlagsPlain, 30},
            {"weight", kInputOutput, kTypeMFDouble, kFlagsPlain, 30},
        }},
        {80, "NurbsPatchSurface", 30, 27, 1, 64, {kNurbsSurfaceGeometryNodeAbstract, kAnyNodeAbstract, kParametricGeometryNodeAbstract, kGeometryNodeAbstract, kBaseNodeAbstract}, 9, "Nurbs PatchSurface", 1, 18, {
            {"controlPoint", kInputOutput, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kCoordinateNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"solid", kInitializeOnly, kTypeSFBool, kFlagsShape, 30, DefaultKind::Bool, "TRUE"},
            {"texCoord", kInputOutput, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kTextureCoordinateNodeAbstract, kNurbsTextureCoordinate}},
            {"uClosed", kInitializeOnly, kTypeSFBool, kFlagsShape, 30, DefaultKind::Bool, "FALSE"},
            {"uDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"uKnot", kInitializeOnly, kTypeMFDouble, kFlagsShape, 30},
            {"uOrder", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "3"},
            {"uTessellation", kInputOutput, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"vClosed", kInitializeOnly, kTypeSFBool, kFlagsShape, 30, DefaultKind::Bool, "FALSE"},
            {"vDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"vKnot", kInitializeOnly, kTypeMFDouble, kFlagsShape, 30},
            {"vOrder", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "3"},
            {"vTessellation", kInputOutput, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"weight", kInputOutput, kTypeMFDouble, kFlagsShape, 30},
        }},
        {81, "NurbsPositionInterpolator", 30, 27, 1, 64, {kChildNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 9, "Nurbs PositionInterpolator", 4, 32, {
            {"controlPoint", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kCoordinateNodeAbstract}},
            {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"knot", kInputOutput, kTypeMFDouble, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"order", kInputOutput, kTypeSFInt32, kFlagsPlain, 30, DefaultKind::Int, "3"},
            {"value", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 30},
            {"weight", kInputOutput, kTypeMFDouble, kFlagsPlain, 30},
        }},
        {82, "NurbsSet", 30, 27, 2, 64, {kChildNodeAbstract, kBoundedObjectAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 9, "NurbsSet", 4, 33, {
            {"addGeometry", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kNurbsSurfaceGeometryNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"geometry", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kNurbsSurfaceGeometryNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"removeGeometry", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kNurbsSurfaceGeometryNodeAbstract}},
            {"tessellationScale", kInputOutput, kTypeSFFloat, kFlagsShape, 30, DefaultKind::Double, "1"},
        }},
        {83, "NurbsSurfaceInterpolator", 30, 27, 1, 64, {kChildNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 9, "NurbsSurface Interpolator", 4, 34, {
            {"controlPoint", kInputOutput, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kCoordinateNodeAbstract}},
            {"fraction", kInputOnly, kTypeSFFloat, kFlagsShape, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"normal", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 30},
            {"position", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 30},
            {"uDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"uKnot", kInitializeOnly, kTypeMFDouble, kFlagsShape, 30},
            {"uOrder", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "3"},
            {"vDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"vKnot", kInitializeOnly, kTypeMFDouble, kFlagsShape, 30},
            {"vOrder", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "3"},
            {"weight", kInputOutput, kTypeMFDouble, kFlagsShape, 30},
        }},
        {84, "NurbsSweptSurface", 30, 27, 3, 64, {kParametricGeometryNodeAbstract, kAnyNodeAbstract, kGeometryNodeAbstract, kBaseNodeAbstract}, 9, "Nurbs SweptSurface", 1, 19, {
            {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, DefaultKind::Bool, "TRUE"},
            {"crossSectionCurve", kInputOutput, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kNurbsControlCurveNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, DefaultKind::Bool, "TRUE"},
            {"trajectoryCurve", kInputOutput, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kNurbsCurve}},
        }},
        {85, "NurbsSwungSurface", 30, 27, 3, 64, {kParametricGeometryNodeAbstract, kAnyNodeAbstract, kGeometryNodeAbstract, kBaseNodeAbstract}, 9, "Nurbs SwungSurface", 1, 20, {
            {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, DefaultKind::Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"profileCurve", kInputOutput, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kNurbsControlCurveNodeAbstract}},
            {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, DefaultKind::Bool, "TRUE"},
            {"trajectoryCurve", kInputOutput, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kNurbsControlCurveNodeAbstract}},
        }},
        {86, "NurbsTextureCoordinate", 30, 27, 1, 64, {kBaseNodeAbstract, kAnyNodeAbstract}, 9, "Nurbs TextureCoordinate", 5, 16, {
            {"controlPoint", kInputOutput, kTypeMFVec2f, kFlagsShape, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"uDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"uKnot", kInitializeOnly, kTypeMFDouble, kFlagsShape, 30},
            {"uOrder", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "3"},
            {"vDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"vKnot", kInitializeOnly, kTypeMFDouble, kFlagsShape, 30},
            {"vOrder", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "3"},
            {"weight", kInputOutput, kTypeMFDouble, kFlagsShape, 30},
        }},
        {87, "NurbsTrimmedSurface", 30, 27, 4, 64, {kNurbsSurfaceGeometryNodeAbstract, kAnyNodeAbstract, kParametricGeometryNodeAbstract, kGeometryNodeAbstract, kBaseNodeAbstract}, 9, "Nurbs TrimmedSurface", 1, 21, {
            {"addTrimmingContour", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kContour2D}},
            {"controlPoint", kInputOutput, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kCoordinateNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"removeTrimmingContour", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kContour2D}},
            {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, DefaultKind::Bool, "TRUE"},
            {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, DefaultKind::None, nullptr, {kTextureCoordinateNodeAbstract, kNurbsTextureCoordinate}},
            {"trimmingContour", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kContour2D}},
            {"uClosed", kInitializeOnly, kTypeSFBool, kFlagsShape, 30, DefaultKind::Bool, "FALSE"},
            {"uDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"uKnot", kInitializeOnly, kTypeMFDouble, kFlagsShape, 30},
            {"uOrder", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "3"},
            {"uTessellation", kInputOutput, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"vClosed", kInitializeOnly, kTypeSFBool, kFlagsShape, 30, DefaultKind::Bool, "FALSE"},
            {"vDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"vKnot", kInitializeOnly, kTypeMFDouble, kFlagsShape, 30},
            {"vOrder", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "3"},
            {"vTessellation", kInputOutput, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"weight", kInputOutput, kTypeMFDouble, kFlagsPlain, 30},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
