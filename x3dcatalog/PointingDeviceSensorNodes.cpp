// Node-type rows of the PointingDeviceSensor component (20): the drag sensors and
// TouchSensor, in registration order; events keep their bare names.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Builds the sensor rows once in a function-local static array and returns a span over it, which
// stays valid after the call. The default minimum and maximum form a deliberately inverted range:
// minAngle 0 with maxAngle -1, and minPosition 0 0 with maxPosition -1 -1. In X3D a minimum above
// its maximum means no clamping, so raising only maxAngle to 1 would start limiting the cylinder
// to 0 through 1 radian. The type of offset follows the drag output: a float angle for the
// cylinder, a vector for the plane, a rotation for the sphere. Output-only fields carry no
// default.
std::span<const NodeTypeRow> pointingDeviceSensorNodeRows()
{
    using enum qwk::GenValueType;
    using enum DefaultKind;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {26, "CylinderSensor", 20, 20, 1, 92, {kDragSensorNodeAbstract, kAnyNodeAbstract, kPointingDeviceSensorNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 5, "Cylinder Sensor", 4, 12,
         {
             {"autoOffset", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"description", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             // pi/12 as a float, widened.
             {"diskAngle", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Double, "0.2617993950843811"},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"isOver", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
             {"maxAngle", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Double, "-1"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"minAngle", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Double, "0"},
             {"offset", kInputOutput, kTypeSFFloat, kFlagsPlain, 20, Double, "0"},
             {"rotation", kOutputOnly, kTypeSFRotation, kFlagsPlain, 20},
             {"trackPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 20},
         }},
        {90, "PlaneSensor", 20, 20, 1, 92, {kDragSensorNodeAbstract, kAnyNodeAbstract, kPointingDeviceSensorNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 5, "Plane Sensor", 4, 36,
         {
             {"autoOffset", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"description", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"isOver", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
             {"maxPosition", kInputOutput, kTypeSFVec2f, kFlagsPlain, 20, Text, "-1 -1"},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"minPosition", kInputOutput, kTypeSFVec2f, kFlagsPlain, 20, Text, "0 0"},
             {"offset", kInputOutput, kTypeSFVec3f, kFlagsPlain, 20, Text, "0 0 0"},
             {"trackPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 20},
             {"translation", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 20},
         }},
        {106, "SphereSensor", 20, 20, 1, 92, {kDragSensorNodeAbstract, kAnyNodeAbstract, kPointingDeviceSensorNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 5, "Sphere Sensor", 4, 47,
         {
             {"autoOffset", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"description", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"isOver", kOutputOnly, kTypeSFBool, kFlagsPlain, 30},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"offset", kInputOutput, kTypeSFRotation, kFlagsPlain, 20, Text, "0 1 0 0"},
             {"rotation", kOutputOnly, kTypeSFRotation, kFlagsPlain, 20},
             {"trackPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 20},
         }},
        {118, "TouchSensor", 20, 20, 1, 92, {kTouchSensorNodeAbstract, kAnyNodeAbstract, kPointingDeviceSensorNodeAbstract, kSensorNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 5, "Touch Sensor", 4, 55,
         {
             {"description", kInputOutput, kTypeSFString, kFlagsPlain, 30},
             {"enabled", kInputOutput, kTypeSFBool, kFlagsPlain, 20, Bool, "TRUE"},
             {"hitNormal", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 20},
             {"hitPoint", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 20},
             {"hitTexCoord", kOutputOnly, kTypeSFVec2f, kFlagsPlain, 20},
             {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"isOver", kOutputOnly, kTypeSFBool, kFlagsPlain, 20},
             {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 20, None, nullptr, {kMetadataAbstract}},
             {"touchTime", kOutputOnly, kTypeSFTime, kFlagsPlain, 20},
         }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
