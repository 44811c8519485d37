// Catalogue rows of the picking sensor node types (component PickingSensor, X3D 3.2),
// ids 194 to 198.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Returns a view over one function-local static array, so repeated calls hand out the same rows
// and the span outlives the call. Here a row describes a node type and its fields: a field either
// gives a default as text with its kind, gives None and nullptr plus the node types it accepts, or
// stops before the default. The pickers differ mainly in pickingGeometry: literal ids 52 and 61
// for lines, 92 for points, four solids for primitives, and the abstract geometry type for
// volumes. Those literals must match the ids in the other tables, for example 92 on PointSet's own
// row; renumbering there means editing here.
std::span<const NodeTypeRow> pickingNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {194, "LinePicker", 32, 38, 1, 64, {kPickSensorNodeAbstract, kAnyNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Line Picker", 7, 25, {
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"intersectionType", kInitializeOnly, kTypeSFString, kFlagsPlain, 32, String, "BOUNDS", {}, {"GEOMETRY", "BOUNDS"}, 0x02},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"objectType", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "ALL", {}, {"ALL", "NONE", "TERRAIN"}},
            {"pickedGeometry", kOutputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kGroupingNodeAbstract, kShapeNodeAbstract}},
            {"pickedNormal", kOutputOnly, kTypeMFVec3f, kFlagsPlain, 32},
            {"pickedPoint", kOutputOnly, kTypeMFVec3f, kFlagsPlain, 32},
            {"pickedTextureCoordinate", kOutputOnly, kTypeMFVec2f, kFlagsPlain, 32},
            {"pickingGeometry", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {52, 61}}, // IndexedLineSet, LineSet
            {"pickTarget", kInputOutput, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kGroupingNodeAbstract, kShapeNodeAbstract}},
            {"sortOrder", kInitializeOnly, kTypeSFString, kFlagsPlain, 32, String, "CLOSEST", {}, {"CLOSEST", "ALL", "ALL_SORTED"}, 0x02},
        }},
        {195, "PickableGroup", 32, 38, 1, 64, {kGroupingNodeAbstract, kPickableObjectAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 13, "Pickable Group", 7, 31, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kChildNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32, Text, "-1 -1 -1"},
            {"children", kInputOutput, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kChildNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"objectType", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "ALL", {}, {"ALL", "NONE", "TERRAIN"}},
            {"pickable", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kChildNodeAbstract}},
        }},
        {196, "PointPicker", 32, 38, 1, 64, {kPickSensorNodeAbstract, kAnyNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Point Picker", 7, 33, {
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"intersectionType", kInitializeOnly, kTypeSFString, kFlagsPlain, 32, String, "BOUNDS", {}, {"GEOMETRY", "BOUNDS"}, 0x02},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"objectType", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "ALL", {}, {"ALL", "NONE", "TERRAIN"}},
            {"pickedGeometry", kOutputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kGroupingNodeAbstract, kShapeNodeAbstract}},
            {"pickedPoint", kOutputOnly, kTypeMFVec3f, kFlagsPlain, 32},
            {"pickingGeometry", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {92}}, // PointSet
            {"pickTarget", kInputOutput, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kGroupingNodeAbstract, kShapeNodeAbstract}},
            {"sortOrder", kInitializeOnly, kTypeSFString, kFlagsPlain, 32, String, "CLOSEST", {}, {"CLOSEST", "ALL", "ALL_SORTED"}, 0x02},
        }},
        {197, "PrimitivePicker", 32, 38, 2, 64, {kPickSensorNodeAbstract, kAnyNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Primitive Picker", 7, 39, {
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"intersectionType", kInitializeOnly, kTypeSFString, kFlagsPlain, 32, String, "BOUNDS", {}, {"GEOMETRY", "BOUNDS"}, 0x02},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"objectType", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "ALL", {}, {"ALL", "NONE", "TERRAIN"}},
            {"pickedGeometry", kOutputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kGroupingNodeAbstract, kShapeNodeAbstract}},
            {"pickingGeometry", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {18, 25, 105, 12}}, // Cone, Cylinder, Sphere, Box
            {"pickTarget", kInputOutput, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kGroupingNodeAbstract, kShapeNodeAbstract}},
            {"sortOrder", kInitializeOnly, kTypeSFString, kFlagsPlain, 32, String, "CLOSEST", {}, {"CLOSEST", "ALL", "ALL_SORTED"}, 0x02},
        }},
        {198, "VolumePicker", 32, 38, 3, 64, {kPickSensorNodeAbstract, kAnyNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Volume Picker", 7, 60, {
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, Bool, "TRUE"},
            {"intersectionType", kInitializeOnly, kTypeSFString, kFlagsPlain, 32, String, "BOUNDS", {}, {"GEOMETRY", "BOUNDS"}, 0x02},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"objectType", kInputOutput, kTypeMFString, kFlagsPlain, 32, Text, "ALL", {}, {"ALL", "NONE", "TERRAIN"}},
            {"pickedGeometry", kOutputOnly, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kGroupingNodeAbstract, kShapeNodeAbstract}},
            {"pickingGeometry", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kGeometryNodeAbstract}},
            {"pickTarget", kInputOutput, kTypeMFNode, kFlagsPlain, 32, None, nullptr, {kGroupingNodeAbstract, kShapeNodeAbstract}},
            {"sortOrder", kInitializeOnly, kTypeSFString, kFlagsPlain, 32, String, "CLOSEST", {}, {"CLOSEST", "ALL", "ALL_SORTED"}, 0x02},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
