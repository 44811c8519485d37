// Catalogue rows of the chaser and damper node types (component Followers, X3D 3.2),
// ids 199 to 208.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

// Tabulates two families of nodes that move a value towards a destination over time. Chaser rows
// have a duration, default 1, where damper rows have order, tau and tolerance, with defaults 3,
// 0.3 and -1. Within a row, initialDestination, initialValue, set_destination, set_value and
// value_changed share one value type, such as kTypeSFRotation for OrientationChaser, so changing
// it means changing all five. Colour, coordinate and orientation rows give both initial fields a
// text default, while position, scalar and texture-coordinate rows give none. Ids are consecutive,
// so ScalarChaser, 207, is at index 207 - 199 = 8; inserting a row midway shifts later indexes.
std::span<const NodeTypeRow> followerNodeRows()
{
    using enum DefaultKind;
    using enum qwk::GenValueType;
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {199, "ColorDamper", 32, 39, 1, 64, {kDamperNodeAbstract, kAnyNodeAbstract, kFollowerNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Color Damper", 7, 9, {
            {"initialDestination", kInitializeOnly, kTypeSFColor, kFlagsPlain, 32, Text, "0.8 0.8 0.8"},
            {"initialValue", kInitializeOnly, kTypeSFColor, kFlagsPlain, 32, Text, "0.8 0.8 0.8"},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"order", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "3"},
            {"set_destination", kInputOnly, kTypeSFColor, kFlagsPlain, 32},
            {"set_value", kInputOnly, kTypeSFColor, kFlagsPlain, 32},
            {"tau", kInputOutput, kTypeSFTime, kFlagsPlain, 32, Double, "0.3"},
            {"tolerance", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "-1"},
            {"value_changed", kOutputOnly, kTypeSFColor, kFlagsPlain, 32},
        }},
        {200, "CoordinateDamper", 32, 39, 1, 64, {kDamperNodeAbstract, kAnyNodeAbstract, kFollowerNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Coordinate Damper", 7, 12, {
            {"initialDestination", kInitializeOnly, kTypeMFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"initialValue", kInitializeOnly, kTypeMFVec3f, kFlagsPlain, 32, Text, "0 0 0"},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"order", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "3"},
            {"set_destination", kInputOnly, kTypeMFVec3f, kFlagsPlain, 32},
            {"set_value", kInputOnly, kTypeMFVec3f, kFlagsPlain, 32},
            {"tau", kInputOutput, kTypeSFTime, kFlagsPlain, 32, Double, "0.3"},
            {"tolerance", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "-1"},
            {"value_changed", kOutputOnly, kTypeMFVec3f, kFlagsPlain, 32},
        }},
        {201, "OrientationChaser", 32, 39, 1, 64, {kChaserNodeAbstract, kAnyNodeAbstract, kFollowerNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Orientation Chaser", 7, 27, {
            {"duration", kInitializeOnly, kTypeSFTime, kFlagsPlain, 32, Double, "1"},
            {"initialDestination", kInitializeOnly, kTypeSFRotation, kFlagsPlain, 32, Text, "0 1 0 0"},
            {"initialValue", kInitializeOnly, kTypeSFRotation, kFlagsPlain, 32, Text, "0 1 0 0"},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"set_destination", kInputOnly, kTypeSFRotation, kFlagsPlain, 32},
            {"set_value", kInputOnly, kTypeSFRotation, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFRotation, kFlagsPlain, 32},
        }},
        {202, "OrientationDamper", 32, 39, 1, 64, {kDamperNodeAbstract, kAnyNodeAbstract, kFollowerNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Orientation Damper", 7, 28, {
            {"initialDestination", kInitializeOnly, kTypeSFRotation, kFlagsPlain, 32, Text, "0 1 0 0"},
            {"initialValue", kInitializeOnly, kTypeSFRotation, kFlagsPlain, 32, Text, "0 1 0 0"},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"order", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "3"},
            {"set_destination", kInputOnly, kTypeSFRotation, kFlagsPlain, 32},
            {"set_value", kInputOnly, kTypeSFRotation, kFlagsPlain, 32},
            {"tau", kInputOutput, kTypeSFTime, kFlagsPlain, 32, Double, "0.3"},
            {"tolerance", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "-1"},
            {"value_changed", kOutputOnly, kTypeSFRotation, kFlagsPlain, 32},
        }},
        {203, "PositionChaser", 32, 39, 1, 64, {kChaserNodeAbstract, kAnyNodeAbstract, kFollowerNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Position Chaser", 7, 35, {
            {"duration", kInitializeOnly, kTypeSFTime, kFlagsPlain, 32, Double, "1"},
            {"initialDestination", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"initialValue", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"set_destination", kInputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"set_value", kInputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
        }},
        {204, "PositionChaser2D", 32, 39, 1, 64, {kChaserNodeAbstract, kAnyNodeAbstract, kFollowerNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Position Chaser2D", 7, 36, {
            {"duration", kInitializeOnly, kTypeSFTime, kFlagsPlain, 32, Double, "1"},
            {"initialDestination", kInitializeOnly, kTypeSFVec2f, kFlagsPlain, 32},
            {"initialValue", kInitializeOnly, kTypeSFVec2f, kFlagsPlain, 32},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"set_destination", kInputOnly, kTypeSFVec2f, kFlagsPlain, 32},
            {"set_value", kInputOnly, kTypeSFVec2f, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFVec2f, kFlagsPlain, 32},
        }},
        {205, "PositionDamper", 32, 39, 1, 64, {kDamperNodeAbstract, kAnyNodeAbstract, kFollowerNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Position Damper", 7, 37, {
            {"initialDestination", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"initialValue", kInitializeOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"order", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "3"},
            {"set_destination", kInputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"set_value", kInputOnly, kTypeSFVec3f, kFlagsPlain, 32},
            {"tau", kInputOutput, kTypeSFTime, kFlagsPlain, 32, Double, "0.3"},
            {"tolerance", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "-1"},
            {"value_changed", kOutputOnly, kTypeSFVec3f, kFlagsPlain, 32},
        }},
        {206, "PositionDamper2D", 32, 39, 1, 64, {kDamperNodeAbstract, kAnyNodeAbstract, kFollowerNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Position Damper2D", 7, 38, {
            {"initialDestination", kInitializeOnly, kTypeSFVec2f, kFlagsPlain, 32},
            {"initialValue", kInitializeOnly, kTypeSFVec2f, kFlagsPlain, 32},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"order", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "3"},
            {"set_destination", kInputOnly, kTypeSFVec2f, kFlagsPlain, 32},
            {"set_value", kInputOnly, kTypeSFVec2f, kFlagsPlain, 32},
            {"tau", kInputOutput, kTypeSFTime, kFlagsPlain, 32, Double, "0.3"},
            {"tolerance", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "-1"},
            {"value_changed", kOutputOnly, kTypeSFVec2f, kFlagsPlain, 32},
        }},
        {207, "ScalarChaser", 32, 39, 1, 64, {kChaserNodeAbstract, kAnyNodeAbstract, kFollowerNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "Scalar Chaser", 7, 42, {
            {"duration", kInitializeOnly, kTypeSFTime, kFlagsPlain, 32, Double, "1"},
            {"initialDestination", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"initialValue", kInitializeOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"set_destination", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"set_value", kInputOnly, kTypeSFFloat, kFlagsPlain, 32},
            {"value_changed", kOutputOnly, kTypeSFFloat, kFlagsPlain, 32},
        }},
        {208, "TexCoordDamper", 32, 39, 1, 64, {kDamperNodeAbstract, kAnyNodeAbstract, kFollowerNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract}, 13, "TexCoord Damper", 7, 52, {
            {"initialDestination", kInitializeOnly, kTypeMFVec2f, kFlagsPlain, 32},
            {"initialValue", kInitializeOnly, kTypeMFVec2f, kFlagsPlain, 32},
            {"isActive", kOutputOnly, kTypeSFBool, kFlagsPlain, 32},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 32, None, nullptr, {kMetadataAbstract}},
            {"order", kInitializeOnly, kTypeSFInt32, kFlagsPlain, 32, Int, "3"},
            {"set_destination", kInputOnly, kTypeMFVec2f, kFlagsPlain, 32},
            {"set_value", kInputOnly, kTypeMFVec2f, kFlagsPlain, 32},
            {"tau", kInputOutput, kTypeSFTime, kFlagsPlain, 32, Double, "0.3"},
            {"tolerance", kInputOutput, kTypeSFFloat, kFlagsPlain, 32, Double, "-1"},
            {"value_changed", kOutputOnly, kTypeMFVec2f, kFlagsPlain, 32},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
