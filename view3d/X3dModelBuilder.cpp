/*
 * Builds and edits pieces of an X3D scene by setting named fields on nodes, from single child
 * nodes up to shapes, layers and backgrounds. The larger builders rest on two ways of getting a
 * child: one keeps a child that is already there, the other puts a new one in its place. Values
 * are then written into the fields of the node obtained. No state is kept between calls;
 * everything lives in the nodes passed in or returned. An empty node stands for an absent child,
 * so results may need an isEmpty test.
 */
#include "view3d/X3dModelBuilder.h"

#include "base/Colors.h"
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "runtime/ZField.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"
#include "view3d/ModelIfs.h"
#include "x3dcatalog/NodeTypes.h"

using vrml::NodeType;

namespace x3d {

namespace {

// Type 0 is a request to remove: the field is cleared and an empty node returned. Any other type
// sets a new child in the field. The five functions that make colour, coordinate, texture, normal
// and texture coordinate nodes all inherit this rule.
ZNode newChild(const ZNode& node, const wchar_t* fieldName, int typeId)
{
    if (typeId == 0) {
        node.clearNodes(fieldName);
        return ZNode();
    }
    return node.setNewChild(fieldName, typeId);
}

qwk::StringList pair(const std::wstring& a, const std::wstring& b)
{
    qwk::StringList list;
    list.add(a);
    list.add(b);
    return list;
}

// The layer is appended, so layers already in the set stay. One unit serves both axes and is
// written to the size, the offset and the scale mode alike, so a layout never mixes fractions with
// pixels. The new layer is returned, not its layout.
ZNode buildLayoutLayerIn(const ZNode& layerSet, const std::wstring& align1, const std::wstring& align2,
                         double width, double height, const wchar_t* unit)
{
    ZNode layoutLayer = layerSet.field(L"layers").appendNewNode(typeIdOf(NodeType::LayoutLayer));
    ZNode layout = layoutLayer.field(L"layout").createNode(typeIdOf(NodeType::Layout));
    layout.field(L"align").setStringList(pair(align1, align2));
    qwk::DoubleList size;
    size.add(width);
    size.add(height);
    layout.field(L"size").setDoubleList(size);
    const qwk::StringList units = pair(unit, unit);
    layout.field(L"sizeUnits").setStringList(units);
    layout.field(L"offsetUnits").setStringList(units);
    layout.field(L"scaleMode").setStringList(units);
    return layoutLayer;
}

// One face over points 0 to 3; in X3D the -1 marks the end of a face.
qwk::LongList quadIndex()
{
    qwk::LongList index;
    for (int32_t i : {0, 1, 2, 3, -1})
        index.add(i);
    return index;
}

} // namespace

// An existing child is returned whatever its type, since the type is used just when one has to be
// made. Repeated calls therefore edit the same node and keep its other fields, unlike setNewChild.
ZNode childOrNewOf(const ZNode& node, const std::wstring& fieldName, int typeId)
{
    const ZNode child = node.field(fieldName).node();
    return child.isEmpty() ? node.setNewChild(fieldName, typeId) : child;
}

// This and the four lookups after it only read: they create nothing and give an empty node when
// the field holds none.
ZNode colorNodeOf(const ZNode& node)
{
    return node.field(L"color").node();
}

ZNode coordNodeOf(const ZNode& node)
{
    return node.field(L"coord").node();
}

ZNode textureNodeOf(const ZNode& node)
{
    return node.field(L"texture").node();
}

ZNode normalNodeOf(const ZNode& node)
{
    return node.field(L"normal").node();
}

ZNode texCoordNodeOf(const ZNode& node)
{
    return node.field(L"texCoord").node();
}

// Passing type 0 removes the colour node; the four functions that follow treat 0 in the same way
// for their own fields.
ZNode newColorNode(const ZNode& node, int typeId)
{
    return newChild(node, L"color", typeId);
}

ZNode newCoordNode(const ZNode& node, int typeId)
{
    return newChild(node, L"coord", typeId);
}

ZNode newTextureNode(const ZNode& node, int typeId)
{
    return newChild(node, L"texture", typeId);
}

ZNode newNormalNode(const ZNode& node, int typeId)
{
    return newChild(node, L"normal", typeId);
}

ZNode newTexCoordNode(const ZNode& node, int typeId)
{
    return newChild(node, L"texCoord", typeId);
}

void setUrlOf(const ZNode& node, const qwk::StringList& urls)
{
    node.field(L"url").setStringList(urls);
}

// Copies the points one by one, so the result can be changed without touching the node. A field
// without a value, or whose value is not a list of 3D points, gives an empty list.
qwk::Point3DList pointsOf(const ZNode& node)
{
    qwk::Point3DList points;
    const qwk::GenValue* value = node.field(L"point").value();
    if (const qwk::Point3DList* list = value ? value->getPoint3DList() : nullptr)
        for (int i = 0; i < list->count(); ++i)
            points.add(list->get(i));
    return points;
}

// Keeps a coordinate node that is already there and replaces its whole point list; nothing is
// appended.
ZNode setCoordPointsOf(const ZNode& geometry, const qwk::Point3DList& points)
{
    const ZNode coord = childOrNewOf(geometry, L"coord", typeIdOf(NodeType::Coordinate));
    coord.field(L"point").setVec3List(points);
    return coord;
}

ZNode setColorsOf(const ZNode& geometry, const qwk::Color3FList& colours)
{
    const ZNode color = childOrNewOf(geometry, L"color", typeIdOf(NodeType::Color));
    color.field(L"color").setColorList(colours);
    return color;
}

// Not a pure lookup: a missing appearance or material is created on the way, so merely asking for
// the material can change the scene.
ZNode materialNodeOf(const ZNode& shape)
{
    const ZNode appearance = childOrNewOf(shape, L"appearance", typeIdOf(NodeType::Appearance));
    return childOrNewOf(appearance, L"material", typeIdOf(NodeType::Material));
}

ZNode setDiffuseColorOf(const ZNode& shape, const qwk::Color3F& colour)
{
    const ZNode material = materialNodeOf(shape);
    material.field(L"diffuseColor").setColor(colour);
    return material;
}

ZNode addTransform(const ZNode& parent, const std::wstring& fieldName)
{
    return parent.addNewChild(fieldName, typeIdOf(NodeType::Transform));
}

// Any geometry the shape had is replaced. If the line set cannot be made, the empty node is
// returned before any field is written.
ZNode makeLineSegment(const ZNode& shape, const qwk::Point3D& p, const qwk::Point3D& q,
                      const qwk::Color3F& colour)
{
    const ZNode lineSet = shape.setNewChild(L"geometry", typeIdOf(NodeType::LineSet));
    if (lineSet.isEmpty())
        return lineSet;
    qwk::Point3DList points;
    points.add(p);
    points.add(q);
    setCoordPointsOf(lineSet, points);
    qwk::Color3FList colours;
    colours.add(colour);
    setColorsOf(lineSet, colours);
    // A single entry of 2 describes one line that uses both points; the counts must add up to no
    // more than the number of points.
    qwk::LongList counts;
    counts.add(2);
    lineSet.field(L"vertexCount").setIntList(counts);
    return lineSet;
}

ZNode addBackground(const ZScope& scope, const qwk::Color3F& colour)
{
    const ZNode background = scope.createNode(typeIdOf(NodeType::Background));
    // X3D expects one more sky colour than sky angles, so a single colour goes with an empty angle
    // list and fills the whole sky.
    background.field(L"skyAngle").setDoubleList(qwk::DoubleList());
    qwk::Color3FList sky;
    sky.add(colour);
    background.field(L"skyColor").setColorList(sky);
    return background;
}

// Builds a transform holding a shape and returns the shape, not the transform that carries the
// position. The box keeps its default size, which in X3D is 2 along each axis, centred on the
// given point.
ZNode addColoredBox(const ZNode& parent, float x, float y, float z, const qwk::Color3F& colour)
{
    const ZNode transform = addTransform(parent, L"children");
    transform.field(L"translation").setVec3(qwk::Point3D(x, y, z));
    const ZNode shape = transform.addNewChild(L"children", typeIdOf(NodeType::Shape));
    shape.setNewChild(L"geometry", typeIdOf(NodeType::Box));
    const ZNode appearance = shape.setNewChild(L"appearance", typeIdOf(NodeType::Appearance));
    const ZNode material = appearance.setNewChild(L"material", typeIdOf(NodeType::Material));
    material.field(L"diffuseColor").setColor(colour);
    return shape;
}

ZNode addGroundQuad(const ZScope& scope, float halfSize, const qwk::Color3F& colour)
{
    const ZNode shape = scope.createNode(typeIdOf(NodeType::Shape));
    setDiffuseColorOf(shape, colour);
    const ZNode faces = shape.setNewChild(L"geometry", typeIdOf(NodeType::IndexedFaceSet));
    // With solid off, both sides of the quad are drawn, so it is also visible from below.
    faces.field(L"solid").setBool(false);
    const double h = halfSize;
    qwk::Point3DList points;
    // The corners run counter-clockwise seen from above, so the face points up the y axis. A half
    // size of 5 gives a square of side 10 from (-5, 0, 5) round to (-5, 0, -5).
    points.add(qwk::Point3D(-h, 0, h));
    points.add(qwk::Point3D(h, 0, h));
    points.add(qwk::Point3D(h, 0, -h));
    points.add(qwk::Point3D(-h, 0, -h));
    qwk::Point2DList texPoints;
    texPoints.add(qwk::Point2D(0, 0));
    texPoints.add(qwk::Point2D(1, 0));
    texPoints.add(qwk::Point2D(1, 1));
    texPoints.add(qwk::Point2D(0, 1));
    const qwk::LongList index = quadIndex();
    // The same index serves points and texture points, which ties them by position: corner (-h, 0,
    // h) gets (0, 0) and corner (h, 0, -h) gets (1, 1). Both lists must keep the same order.
    ModelIfs(faces).setGeometry(points, index, &texPoints, &index, nullptr, nullptr, false);
    return shape;
}

// Sizes are shares of the available area, so 0.5 by 0.25 means half its width and a quarter of its
// height.
ZNode buildFractionLayoutLayer(const ZNode& layerSet, const std::wstring& align1, const std::wstring& align2,
                               double width, double height)
{
    return buildLayoutLayerIn(layerSet, align1, align2, width, height, L"FRACTION");
}

ZNode buildLayoutLayer(const ZNode& layerSet, const std::wstring& align1, const std::wstring& align2,
                       int widthPixels, int heightPixels)
{
    return buildLayoutLayerIn(layerSet, align1, align2, widthPixels, heightPixels, L"PIXEL");
}

// Shifts and scales the list in place so that it runs from 0 to 1: 2, 4, 10 has the factor 1/8 and
// becomes 0, 0.25, 1. An empty list is left alone.
void normalizeKeys(qwk::DoubleList& values)
{
    const int n = values.count();
    if (n < 1)
        return;
    // Both ends are read before the loop, because its first step overwrites element 0 with 0 and
    // later steps still need the old value.
    const double first = values.get(0);
    const double last = values.get(n - 1);
    // Avoids a division by zero when the ends are equal: the factor stays 1 and the values are
    // just shifted, so 3, 3 becomes 0, 0.
    const double factor = last > first ? 1.0 / (last - first) : 1.0;
    for (int i = 0; i < n; ++i)
        values.set(i, factor * (values.get(i) - first));
}

} // namespace x3d
