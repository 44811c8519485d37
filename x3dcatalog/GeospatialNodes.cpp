// The node types of the Geospatial component (25) by type id, X3D 3.2's
// GeoProximitySensor last. Every type but GeoMetadata names its geographic
// reference system; the conversion to scene coordinates lives with the
// geographic coordinates, not here.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

namespace {

using enum qwk::GenValueType;

// Node types accepted by id.
constexpr int16_t kGeoOrigin = 40;

} // namespace

// Hands out the constant table that describes the Geospatial node types, one row per type with its
// fields nested inside. The table is a function-local static, so the span stays valid after the
// call and each call views the same rows; its length comes from the array. Where a row has a
// geoOrigin field, that field accepts type id 40, which must stay equal to the id in the GeoOrigin
// row; GeoProximitySensor repeats it as a literal. Fields stand in alphabetical order and carry
// their own version: GeoLOD is 30, its level_changed 31. The geoSystem default keeps inner quotes
// because it holds two strings, GD and WE.
std::span<const NodeTypeRow> geospatialNodeRows()
{
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {35, "GeoCoordinate", 30, 25, 1, 64, {kCoordinateNodeAbstract, kAnyNodeAbstract, kGeometricPropertyNodeAbstract, kBaseNodeAbstract}, 8, "Geo Coordinate", 2, 6, {
            {"geoOrigin", kInitializeOnly, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kGeoOrigin}},
            {"geoSystem", kInitializeOnly, kTypeMFString, kFlagsShape, 30, DefaultKind::Text, "\"GD\" \"WE\""},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"point", kInputOutput, kTypeMFVec3d, kFlagsShape, 30},
        }},
        {36, "GeoElevationGrid", 30, 25, 1, 64, {kGeometryNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 8, "Geo ElevationGrid", 1, 10, {
            {"ccw", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, DefaultKind::Bool, "TRUE"},
            {"color", kInputOutput, kTypeSFNode, kFlagsLook, 30, DefaultKind::None, nullptr, {kColorNodeAbstract}},
            {"colorPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, DefaultKind::Bool, "TRUE"},
            {"creaseAngle", kInitializeOnly, kTypeSFDouble, kFlagsLook, 30, DefaultKind::Double, "0"},
            {"geoGridOrigin", kInitializeOnly, kTypeSFVec3d, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"geoOrigin", kInitializeOnly, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kGeoOrigin}},
            {"geoSystem", kInitializeOnly, kTypeMFString, kFlagsPlain, 30, DefaultKind::Text, "\"GD\" \"WE\""},
            {"height", kInitializeOnlyInputOnly, kTypeMFDouble, kFlagsShape, 30, DefaultKind::Text, "0 0"},  // X3D default
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"normal", kInputOutput, kTypeSFNode, kFlagsLook, 30, DefaultKind::None, nullptr, {kNormalNodeAbstract}},
            {"normalPerVertex", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, DefaultKind::Bool, "TRUE"},
            {"solid", kInitializeOnly, kTypeSFBool, kFlagsLook, 30, DefaultKind::Bool, "TRUE"},
            {"texCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, DefaultKind::None, nullptr, {kTextureCoordinateNodeAbstract}},
            {"xDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"xSpacing", kInitializeOnly, kTypeSFDouble, kFlagsShape, 30, DefaultKind::Double, "1"},
            {"yScale", kInputOutput, kTypeSFFloat, kFlagsShape, 30, DefaultKind::Double, "1"},
            {"zDimension", kInitializeOnly, kTypeSFInt32, kFlagsShape, 30, DefaultKind::Int, "0"},
            {"zSpacing", kInitializeOnly, kTypeSFDouble, kFlagsShape, 30, DefaultKind::Double, "1"},
        }},
        {37, "GeoLocation", 30, 25, 1, 64, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 8, "Geo Location", 4, 16, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"geoCoords", kInputOutput, kTypeSFVec3d, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"geoOrigin", kInitializeOnly, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kGeoOrigin}},
            {"geoSystem", kInitializeOnly, kTypeMFString, kFlagsShape, 30, DefaultKind::Text, "\"GD\" \"WE\""},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
        }},
        {38, "GeoLOD", 30, 25, 1, 64, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 8, "GeoLOD", 4, 17, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"center", kInitializeOnly, kTypeSFVec3d, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"child1Url", kInitializeOnly, kTypeMFString, kFlagsShape, 30, DefaultKind::None, nullptr, {}, {}, 0x40},
            {"child2Url", kInitializeOnly, kTypeMFString, kFlagsShape, 30, DefaultKind::None, nullptr, {}, {}, 0x40},
            {"child3Url", kInitializeOnly, kTypeMFString, kFlagsShape, 30, DefaultKind::None, nullptr, {}, {}, 0x40},
            {"child4Url", kInitializeOnly, kTypeMFString, kFlagsShape, 30, DefaultKind::None, nullptr, {}, {}, 0x40},
            {"children", kOutputOnly, kTypeMFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"geoOrigin", kInitializeOnly, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kGeoOrigin}},
            {"geoSystem", kInitializeOnly, kTypeMFString, kFlagsShape, 30, DefaultKind::Text, "\"GD\" \"WE\""},
            {"level_changed", kOutputOnly, kTypeSFInt32, kFlagsPlain, 31},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"range", kInitializeOnly, kTypeSFFloat, kFlagsShape, 30, DefaultKind::Double, "10"},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"rootNode", kInitializeOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"rootUrl", kInitializeOnly, kTypeMFString, kFlagsShape, 30, DefaultKind::None, nullptr, {}, {}, 0x40},
        }},
        {39, "GeoMetadata", 30, 25, 1, 64, {kInfoNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 8, "Geo Metadata", 5, 4, {
            {"data", kInputOutput, kTypeMFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"summary", kInputOutput, kTypeMFString, kFlagsPlain, 30},
            {"url", kInputOutput, kTypeMFString, kFlagsPlain, 30, DefaultKind::None, nullptr, {}, {}, 0x08},
        }},
        {40, "GeoOrigin", 30, 25, 1, 64, {kBaseNodeAbstract, kAnyNodeAbstract}, 8, "GeoOrigin", 5, 5, {
            {"geoCoords", kInputOutput, kTypeSFVec3d, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"geoSystem", kInputOutput, kTypeMFString, kFlagsShape, 30, DefaultKind::Text, "\"GD\" \"WE\""},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"rotateYUp", kInitializeOnly, kTypeSFBool, kFlagsShape, 30, DefaultKind::Bool, "FALSE"},
        }},
        {41, "GeoPositionInterpolator", 30, 25, 1, 64, {kInterpolatorNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 8, "GeoPosition Interpolator", 4, 18, {
            {"fraction", kInputOnly, kTypeSFFloat, kFlagsPlain, 30},
            {"geoOrigin", kInitializeOnly, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kGeoOrigin}},
            {"geoSystem", kInitializeOnly, kTypeMFString, kFlagsPlain, 30, DefaultKind::Text, "\"GD\" \"WE\""},
            {"geovalue", kOutputOnly, kTypeSFVec3d, kFlagsPlain, 30},
            {"key", kInputOutput, kTypeMFFloat, kFlagsPlain, 30},
            {"keyValue", kInputOutput, kTypeMFVec3d, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"value", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 30},
        }},
        {42, "GeoTouchSensor", 30, 25, 1, 64, {kTouchSensorNodeAbstract, kAnyNodeAbstract, kPointingDeviceSensorNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 8, "GeoTouch Sensor", 4, 19, {
            {"description", kInputOutput, kTypeSFString, kFlagsPlain, 31},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 30, DefaultKind::Bool, "TRUE"},
            {"geoOrigin", kInitializeOnly, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kGeoOrigin}},
            {"geoSystem", kInitializeOnly, kTypeMFString, kFlagsPlain, 30, DefaultKind::Text, "\"GD\" \"WE\""},
            {"hitGeoCoord", kOutputOnly, kTypeSFVec3d, kFlagsPlain, 30},
            {"hitNormal", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 30},
            {"hitPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 30},
            {"hitTexCoord", kOutputOnly, kTypeSFVec2f, kFlagsPlain, 30},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"isOver", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"touchTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
        }},
        {43, "GeoViewpoint", 30, 25, 1, 64, {kViewpointNodeAbstract, kBindableNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 8, "Geo Viewpoint", 4, 20, {
            {"bind", kInputOnly, kTypeSFBool, kFlagsPlain, 30},
            {"bindTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 30},
            {"description", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"fieldOfView", kInputOutput, kTypeSFFloat, kFlagsShape, 30, DefaultKind::Double, "0.7853981852531433"},  // pi/4 rounded to single precision
            {"geoOrigin", kInitializeOnly, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kGeoOrigin}},
            {"geoSystem", kInitializeOnly, kTypeMFString, kFlagsShape, 30, DefaultKind::Text, "\"GD\" \"WE\""},
            {"headlight", kInputOutput, kTypeSFBool, kFlagsLook, 30, DefaultKind::Bool, "TRUE"},
            {"isBound", kOutputOnly, kTypeSFBool, kFlagsLook, 30},
            {"jump", kInputOutput, kTypeSFBool, kFlagsPlain, 30, DefaultKind::Bool, "TRUE"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"navType", kInputOutput, kTypeMFString, kFlagsPlain, 30, DefaultKind::Text, "\"EXAMINE\" \"ANY\""},
            {"orientation", kInitializeOnlyInputOnly, kTypeSFRotation, kFlagsShape, 30, DefaultKind::Text, "0 0 1 0"},  // X3D default
            {"position", kInitializeOnlyInputOnly, kTypeSFVec3d, kFlagsShape, 30, DefaultKind::Text, "0 0 100000"},  // X3D default
            {"speedFactor", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 30, DefaultKind::Double, "1"},
        }},

        // X3D 3.2
        {168, "GeoProximitySensor", 32, 25, 2, 0, {kEnvironmentalSensorNodeAbstract, kAnyNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "GeoProximity Sensor", 7, 18, {
            {"centerOfRotation_changed", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 32, DefaultKind::Bool, "TRUE"},
            {"enterTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 32},
            {"exitTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 32},
            {"geoCenter", kInputOutput, kTypeMFDouble, kFlagsPlain, 32, DefaultKind::Text, "0 0 0"},
            {"geoCoord_changed", kOutputOnly, kTypeMFDouble, kFlagsPlain, 32},
            {"geoOrigin", kInitializeOnly, kTypeSFNode, kFlagsPlain, 32, DefaultKind::None, nullptr, {40}}, // GeoOrigin
            {"geoSystem", kInitializeOnly, kTypeMFString, kFlagsPlain, 32, DefaultKind::Text, "\"GD\" \"WE\""},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"orientation", kOutputOnly, kTypeSFRotation, kFlagsPlain, 32},
            {"position_changed", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"size", kInputOutput, kTypeSFVec3f, kFlagsPlain, 32, DefaultKind::Text, "0 0 0"},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
