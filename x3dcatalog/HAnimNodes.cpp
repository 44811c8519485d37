// The node types of the H-Anim component (26) in registration order. A joint's
// children are joints, segments and sites only; segments and sites hold any
// child node.
#include "x3dcatalog/NodeTables.h"

#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dTypeIds.h"

namespace vrml {

namespace {

using enum qwk::GenValueType;

// Node types accepted by id.
constexpr int16_t kHAnimDisplacer = 45;
// Must equal the id that opens the HAnimJoint row, where 47 is written again as a literal;
// changing one alone would make the fields below accept a different type. It is used by the
// humanoid's joints and skeleton and by a joint's own addChildren, children and removeChildren,
// which is what lets joints nest to any depth.
constexpr int16_t kHAnimJoint = 47;
// Matches the literal id of the HAnimSegment row. The humanoid's segments field and the three
// child fields of a joint accept it, but skeleton does not: a segment enters the hierarchy beneath
// a joint, never directly at the skeleton's top level.
constexpr int16_t kHAnimSegment = 48;
// Matches the literal id of the HAnimSite row. Besides the humanoid's sites field and a joint's
// child fields, it is accepted by skeleton next to joints, and it is the one type that viewpoints
// takes, so a viewpoint node has to sit inside a site instead of being listed there directly.
constexpr int16_t kHAnimSite = 49;

} // namespace

// Returns a view of five constant rows, ids 45 to 49, held in a function-local static so that the
// span remains valid after the call. Fields that take particular H-Anim types name them through
// the constants above, while skin, skinCoord and skinNormal take abstract types. In each row with
// child fields, addChildren, children and removeChildren list the same accepted types and must be
// edited together. Displacers can hang from a joint or a segment. The version default is a plain
// string without inner quotes, unlike multi-valued defaults, which are written as text:
// momentsOfInertia spells out nine zeros, one per element of a 3 by 3 matrix.
std::span<const NodeTypeRow> hanimNodeRows()
{
    // clang-format off
    static const NodeTypeRow kRows[] = {
        {45, "HAnimDisplacer", 30, 26, 1, 64, {kGeometricPropertyNodeAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 10, "HAnim Displacer", 5, 6, {
            {"coordIndex", kInputOutput, kTypeMFInt32, kFlagsShape, 30},
            {"displacements", kInputOutput, kTypeMFVec3f, kFlagsShape, 30},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"weight", kInputOutput, kTypeSFFloat, kFlagsShape, 30, DefaultKind::Double, "0"},
        }},
        {46, "HAnimHumanoid", 30, 26, 1, 64, {kChildNodeAbstract, kBoundedObjectAbstract, kAnyNodeAbstract, kBaseNodeAbstract}, 10, "HAnim Humanoid", 4, 22, {
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"center", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"info", kInputOutput, kTypeMFString, kFlagsPlain, 30},
            {"joints", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kHAnimJoint}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"rotation", kInputOutput, kTypeSFRotation, kFlagsShape, 30, DefaultKind::Text, "0 0 1 0"},
            {"scale", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "1 1 1"},
            {"scaleOrientation", kInputOutput, kTypeSFRotation, kFlagsShape, 30, DefaultKind::Text, "0 0 1 0"},
            {"segments", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kHAnimSegment}},
            {"sites", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kHAnimSite}},
            {"skeleton", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kHAnimJoint, kHAnimSite}},
            {"skin", kInputOutput, kTypeMFNode, kFlagsLook, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"skinCoord", kInputOutput, kTypeSFNode, kFlagsLook, 30, DefaultKind::None, nullptr, {kCoordinateNodeAbstract}},
            {"skinNormal", kInputOutput, kTypeSFNode, kFlagsLook, 30, DefaultKind::None, nullptr, {kNormalNodeAbstract}},
            {"translation", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"version", kInputOutput, kTypeSFString, kFlagsPlain, 30, DefaultKind::String, "1.0"},  // X3D default
            {"viewpoints", kInputOutput, kTypeMFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kHAnimSite}},
        }},
        {47, "HAnimJoint", 30, 26, 1, 64, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 10, "HAnim Joint", 5, 7, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kHAnimJoint, kHAnimSegment, kHAnimSite}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"center", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kHAnimJoint, kHAnimSegment, kHAnimSite}},
            {"displacers", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kHAnimDisplacer}},
            {"limitOrientation", kInputOutput, kTypeSFRotation, kFlagsPlain, 30, DefaultKind::Text, "0 0 1 0"},  // X3D default
            {"llimit", kInputOutput, kTypeMFFloat, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},  // X3D default
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kHAnimJoint, kHAnimSegment, kHAnimSite}},
            {"rotation", kInputOutput, kTypeSFRotation, kFlagsShape, 30, DefaultKind::Text, "0 0 1 0"},
            {"scale", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "1 1 1"},
            {"scaleOrientation", kInputOutput, kTypeSFRotation, kFlagsShape, 30, DefaultKind::Text, "0 0 1 0"},
            {"skinCoordIndex", kInputOutput, kTypeMFInt32, kFlagsLook, 30},
            {"skinCoordWeight", kInputOutput, kTypeMFFloat, kFlagsLook, 30},
            {"stiffness", kInputOutput, kTypeMFFloat, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},
            {"translation", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"ulimit", kInputOutput, kTypeMFFloat, kFlagsPlain, 30, DefaultKind::Text, "0 0 0"},  // X3D default
        }},
        {48, "HAnimSegment", 30, 26, 1, 64, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 10, "HAnim Segment", 5, 8, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"centerOfMass", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"coord", kInputOutput, kTypeSFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kCoordinateNodeAbstract}},
            {"displacers", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kHAnimDisplacer}},
            {"mass", kInputOutput, kTypeSFFloat, kFlagsLook, 30, DefaultKind::Double, "0"},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"momentsOfInertia", kInputOutput, kTypeMFFloat, kFlagsLook, 30, DefaultKind::Text, "0 0 0 0 0 0 0 0 0"},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
        }},
        {49, "HAnimSite", 30, 26, 1, 64, {kGroupingNodeAbstract, kAnyNodeAbstract, kChildNodeAbstract, kBaseNodeAbstract, kBoundedObjectAbstract}, 10, "HAnim Site", 5, 9, {
            {"addChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"bboxCenter", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"bboxSize", kInitializeOnly, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "-1 -1 -1"},
            {"center", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
            {"children", kInputOutput, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"metadata", kInputOutput, kTypeSFNode, kFlagsPlain, 30, DefaultKind::None, nullptr, {kMetadataAbstract}},
            {"name", kInputOutput, kTypeSFString, kFlagsPlain, 30},
            {"removeChildren", kInputOnly, kTypeMFNode, kFlagsShape, 30, DefaultKind::None, nullptr, {kChildNodeAbstract}},
            {"rotation", kInputOutput, kTypeSFRotation, kFlagsShape, 30, DefaultKind::Text, "0 0 1 0"},
            {"scale", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "1 1 1"},
            {"scaleOrientation", kInputOutput, kTypeSFRotation, kFlagsShape, 30, DefaultKind::Text, "0 0 1 0"},
            {"translation", kInputOutput, kTypeSFVec3f, kFlagsShape, 30, DefaultKind::Text, "0 0 0"},
        }},
    };
    // clang-format on
    return kRows;
}

} // namespace vrml
