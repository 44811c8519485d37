// The flat pieces the colour scales of the node dialogs' previews are made
// of: a filled rectangle, an outline, a colour band, a row of ticks, a marker.
#pragma once

#include "base/ItemLists.h"
#include "base/Points.h"
#include "runtime/ZNode.h"

#include <string>
#include <vector>

namespace x3d::model2d {

using vrml::ZNode;

// Each piece builds its nodes once, under the parent's MFNode field, and keeps
// handles on them; destroying the piece leaves the nodes in place. A piece
// that was never built works on empty handles and changes nothing.

// A filled rectangle from corner c1 to corner c2, lit by one Material.
class ARect2D {
  public:
    virtual ~ARect2D() = default;
    void build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& c1,
               const qwk::Point3D& c2, const qwk::Color3F& colour);
    void setColor(const qwk::Color3F& colour) const;
    const ZNode& materialNode() const { return material_; }
    const ZNode& shapeNode() const { return shape_; }
    const ZNode& faceSetNode() const { return faceSet_; }

  private:
    ZNode shape_;
    ZNode faceSet_;
    ZNode material_;
};

// A closed rectangle outline in one colour.
class ARect2DEdge {
  public:
    virtual ~ARect2DEdge() = default;
    void build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& c1,
               const qwk::Point3D& c2, const qwk::Color3F& colour);
    const ZNode& shapeNode() const { return shape_; }
    const ZNode& lineSetNode() const { return lineSet_; }

  private:
    ZNode shape_;
    ZNode lineSet_;
};

// A band from start to end, width across, whose colour runs from key to key:
// one quadrilateral per stretch between two keys.
class AColoredBand {
  public:
    virtual ~AColoredBand() = default;
    void build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
               const qwk::Point3D& end, const qwk::Point3D& width);
    // Keys in 0 .. 1 along the band. A key without a colour (the colour list
    // is shorter) is drawn black; the list is never read past its end.
    void setKeys(const qwk::DoubleList& unitKeys, const qwk::Color3FList& colours) const;
    const ZNode& faceSetNode() const { return faceSet_; }

  private:
    qwk::Point3D start_;
    qwk::Point3D end_;
    qwk::Point3D width_;
    ZNode faceSet_;
    ZNode color_;
    ZNode coord_;
};

// One row of black ticks, a Shape per key in key order under one Transform.
class ATickLines {
  public:
    virtual ~ATickLines() = default;
    // The colour is not used: ticks are black.
    void build(const ZNode& parent, const std::wstring& fieldName, const qwk::Point3D& start,
               const qwk::Point3D& end, const qwk::Point3D& tickVector, const qwk::Color3F& colour);
    // Tick i stays tick i: the Shapes made before keep their place and only
    // their points move, so a drag step builds no node and Add or Delete
    // only the ticks at the row's end.
    void setTicks(const qwk::DoubleList& unitKeys);
    // The position of the node among the row's ticks; -1 when it is none.
    int indexOf(const ZNode& node) const;
    // Distance in the x-y plane from the point to tick i; a negative value
    // for an index outside the row.
    double distanceTo(int index, const qwk::Point3D& point) const;
    int tickCount() const { return unitKeys_.count(); }
    const ZNode& transformNode() const { return transform_; }

  private:
    qwk::Point3D footOf(int index) const;

    ZNode transform_;
    qwk::Point3D start_;
    qwk::Point3D end_;
    qwk::Point3D tickVector_;
    qwk::DoubleList unitKeys_;
    std::vector<ZNode> shapes_;
    std::vector<ZNode> coords_;
};

// A triangular marker whose tip is its Transform's origin: placing it means
// setting that Transform's translation to the point it should touch.
class ATriPointer {
  public:
    // Directions: 0 points up, 1 down, 2 left (toward -x), 3 right; any
    // other draws nothing visible.
    virtual ~ATriPointer() = default;
    void build(const ZNode& parent, const std::wstring& fieldName, int direction, double size,
               const qwk::Color3F& colour);
    const ZNode& shapeNode() const { return shape_; }
    const ZNode& transformNode() const { return transform_; }
    const ZNode& materialNode() const { return material_; }
    // Whether the point of the x-y plane lies on the marker where it stands.
    bool contains(const qwk::Point3D& point) const;

  private:
    ZNode transform_;
    ZNode shape_;
    ZNode material_;
    qwk::Point2DList vertices_;
};

// Whether two handles name the same node on either side.
bool sameNode(const ZNode& a, const ZNode& b);

// Colour i of the list, black for a key past its end: files may hold fewer
// colours than keys, and the lists are shown as they are, never padded.
qwk::Color3F keyColourOrBlack(const qwk::Color3FList& colours, int index);

} // namespace x3d::model2d
