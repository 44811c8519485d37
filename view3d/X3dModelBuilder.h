// Small builders of X3D scene fragments made through node handles, so that
// the view's overlays and the dialogs' previews build nodes the same way.
#pragma once

#include <string>

namespace qwk {
class Color3FList;
class DoubleList;
class Point3DList;
class StringList;
struct Color3F;
struct Point3D;
} // namespace qwk

namespace vrml {
class ZNode;
class ZScope;
} // namespace vrml

namespace x3d {

using vrml::ZNode;
using vrml::ZScope;

// The node held in the SFNode field of that name; empty when the field is
// empty or missing.
ZNode colorNodeOf(const ZNode& node);
ZNode coordNodeOf(const ZNode& node);
ZNode textureNodeOf(const ZNode& node);
ZNode normalNodeOf(const ZNode& node);
ZNode texCoordNodeOf(const ZNode& node);

// A new node of the type replaces the field's node and is returned; a type
// the field refuses changes nothing and gives an empty handle; type 0
// empties the field.
ZNode newColorNode(const ZNode& node, int typeId);
ZNode newCoordNode(const ZNode& node, int typeId);
ZNode newTextureNode(const ZNode& node, int typeId);
ZNode newNormalNode(const ZNode& node, int typeId);
ZNode newTexCoordNode(const ZNode& node, int typeId);

void setUrlOf(const ZNode& node, const qwk::StringList& urls);
qwk::Point3DList pointsOf(const ZNode& node);

// The node of the SFNode field, made as a node of the type when the field
// is empty; an existing child of another type stays. The get-or-create step
// of the setters below and of ModelIfs.
ZNode childOrNewOf(const ZNode& node, const std::wstring& fieldName, int typeId);

// Get-or-create: an existing child, of whatever type, keeps its place and
// takes the values.
ZNode setCoordPointsOf(const ZNode& geometry, const qwk::Point3DList& points);
ZNode setColorsOf(const ZNode& geometry, const qwk::Color3FList& colours);
ZNode materialNodeOf(const ZNode& shape);
ZNode setDiffuseColorOf(const ZNode& shape, const qwk::Color3F& colour);

// Scene fragments; each returns the node named, or an empty handle where a
// field refused a node (the steps after it are then left undone).
ZNode addTransform(const ZNode& parent, const std::wstring& fieldName);
ZNode makeLineSegment(const ZNode& shape, const qwk::Point3D& p, const qwk::Point3D& q,
                      const qwk::Color3F& colour);
ZNode addBackground(const ZScope& scope, const qwk::Color3F& colour);
ZNode addColoredBox(const ZNode& parent, float x, float y, float z, const qwk::Color3F& colour);
ZNode addGroundQuad(const ZScope& scope, float halfSize, const qwk::Color3F& colour);

// Appends a LayoutLayer to the LayerSet's "layers", pinned by a Layout with
// the two align values (horizontal first) and a size in fractions of the
// view or in pixels; the layout layer, or an empty handle when refused.
ZNode buildFractionLayoutLayer(const ZNode& layerSet, const std::wstring& align1, const std::wstring& align2,
                               double width, double height);
ZNode buildLayoutLayer(const ZNode& layerSet, const std::wstring& align1, const std::wstring& align2,
                       int widthPixels, int heightPixels);

// Shifts the list to start at 0 and, when it rises, scales it to end at 1.
void normalizeKeys(qwk::DoubleList& values);

} // namespace x3d

namespace vrml {
using x3d::buildLayoutLayer;
}
