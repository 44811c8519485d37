// Readers of the NURBS nodes' cached values: counts, orders and flags, and the
// knot, weight and 2D point lists with the empty list or null for a missing one.
#pragma once

#include "x3dcatalog/NodeTypes.h"

namespace qwk {
class DoubleList;
class GenValue;
class Point2DList;
} // namespace qwk

namespace vrml {

class PNode;

int intOf(const qwk::GenValue* value);
// The weights; an empty list (every weight 1) when the value holds none.
const qwk::DoubleList& weightsOf(const qwk::GenValue* value);
// The knots; null (the default knot vector) when the value holds none.
const qwk::DoubleList* knotsOf(const qwk::GenValue* value);
// The points of an MFVec2f or MFVec2d value; empty when it holds none.
const qwk::Point2DList& planePointsOf(const qwk::GenValue* value);

// Whether the node is a plain node of the given built-in type: its own type
// name (a prototype instance answers with the prototype's) and its type id.
bool isNodeOfKind(const PNode* node, const wchar_t* typeName, int typeId);

// Type ids of the NURBS node types that other NURBS nodes hold.
enum NurbsNodeType : int {
    kContourPolyline2DNode = typeIdOf(NodeType::ContourPolyline2D),
    kNurbsCurveNode = typeIdOf(NodeType::NurbsCurve),
    kNurbsCurve2DNode = typeIdOf(NodeType::NurbsCurve2D),
    kNurbsTextureCoordinateNode = typeIdOf(NodeType::NurbsTextureCoordinate),
};

} // namespace vrml
