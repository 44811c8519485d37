// Render nodes of the X3D grouping nodes: groups, Switch, LOD, Billboard,
// Collision, Inline, the transforms and H-Anim nodes, GeoLocation, GeoLOD.
#pragma once

#include "base/ItemLists.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "render/RenderNode.h"
#include "render/RnChildren.h"
#include "render/RnLink.h"

namespace vrml {

// A node with one counted children list. Every subclass collects its
// children in list order, nulls skipped.
class RnGrouping : public RenderNode {
  public:
    ~RnGrouping() override;
    void releaseChildren() override;
    void collectChildren(std::vector<RenderNode*>& out, uint32_t flags) override;

    RnChildren children;

  protected:
    RnGrouping(PNode* owner, RenderMan* manager, int32_t typeCode, uint32_t kindBits);
};

// Group, StaticGroup, the CAD groups, HAnimSegment, EspduTransform, Contour2D
// and the render node of every prototype instance.
class RnGroup : public RnGrouping {
  public:
    RnGroup(PNode* owner, RenderMan* manager);
};

class RnAnchor : public RnGrouping {
  public:
    RnAnchor(PNode* owner, RenderMan* manager);
};

class RnInline : public RnGrouping {
  public:
    RnInline(PNode* owner, RenderMan* manager);

    // Whether the owning Inline's content is loaded; the frame pass waits for it.
    bool isLoaded() const;
    // Asks the runtime to load the owning Inline's url again.
    void load();
};

// The Switch runtime keeps only the chosen child in the list.
class RnSwitch : public RnGrouping {
  public:
    RnSwitch(PNode* owner, RenderMan* manager);
    // The first entry of the list, when a child is chosen and present.
    void collectChildren(std::vector<RenderNode*>& out, uint32_t flags) override;

    int32_t whichChoice = -1;
};

// The list holds, per level, the level's render node once the level was
// chosen (its flag set), null elsewhere.
class RnLOD : public RnGrouping {
  public:
    RnLOD(PNode* owner, RenderMan* manager);

    // The level for a viewer at that position (in the LOD's coordinates),
    // limited to the children present; -1 without children.
    int chooseLevel(const qwk::Point3D& viewer) const;
    // Flags the level as used and returns its render node straight from the
    // runtime, so that it draws in the frame that first chose it. Null for an
    // index outside the flag list.
    RenderNode* activateLevel(int index);

    qwk::DoubleList range;
    qwk::Point3D center;
    qwk::BoolList levelUsed;
};

class RnBillboard : public RnGrouping {
  public:
    RnBillboard(PNode* owner, RenderMan* manager);

    // The billboard's rotation for this frame: about the axis towards the
    // viewer, or, for a zero axis, the viewer's own orientation. The path
    // matrix places the billboard; the view matrix maps world to eye
    // coordinates. A computed rotation writes the normalised axis back into
    // the Billboard node.
    void computeRotation(qwk::Matrix4D& out, const qwk::Point3D& axis, const qwk::Matrix4D& pathMatrix,
                         const qwk::Matrix4D& viewMatrix) const;

    qwk::Point3D axisOfRotation;
};

// A grouping node with a placement of its own (its matrix).
class RnLocation : public RnGrouping {
  protected:
    using RnGrouping::RnGrouping;
};

// Placed absolutely by its matrix; identity until the runtime sets one.
class RnGeoLocation : public RnLocation {
  public:
    RnGeoLocation(PNode* owner, RenderMan* manager);
};

// The transform values as the runtime last wrote them; the matrix built from
// them is the node's matrix.
class RnTransformBase : public RnLocation {
  public:
    qwk::Point3D center;
    qwk::Rotation3D rotation;
    qwk::Point3D scale;
    qwk::Rotation3D scaleOrientation;
    qwk::Point3D translation;

  protected:
    using RnLocation::RnLocation;
};

// Transform and CADPart.
class RnTransform : public RnTransformBase {
  public:
    RnTransform(PNode* owner, RenderMan* manager);
};

// The first list holds the skeleton, the second the skin; only the skeleton
// is collected as children.
class RnHAnimHumanoid : public RnTransformBase {
  public:
    RnHAnimHumanoid(PNode* owner, RenderMan* manager);
    ~RnHAnimHumanoid() override;
    void releaseChildren() override;

    RnChildren skin;
};

class RnHAnimJoint : public RnTransformBase {
  public:
    RnHAnimJoint(PNode* owner, RenderMan* manager);
};

class RnHAnimSite : public RnTransformBase {
  public:
    RnHAnimSite(PNode* owner, RenderMan* manager);
};

class RnCollision : public RnGrouping {
  public:
    RnCollision(PNode* owner, RenderMan* manager);
    ~RnCollision() override;
    // The children, then the proxy.
    void releaseChildren() override;

    // A new proxy gains one reference and is marked 0x79, its ancestors 0x44;
    // the same proxy again changes nothing.
    void setProxy(RenderNode* node);
    RenderNode* proxy() const { return proxy_.get(); }

    bool enabled = false;

  private:
    RnLink<RenderNode> proxy_;
};

class RnGeoLOD : public RnGrouping {
  public:
    RnGeoLOD(PNode* owner, RenderMan* manager);
};

inline RnGrouping* asRnGrouping(RenderNode* n)
{
    return dynamic_cast<RnGrouping*>(n);
}
inline RnInline* asRnInline(RenderNode* n)
{
    return dynamic_cast<RnInline*>(n);
}
inline RnLOD* asRnLOD(RenderNode* n)
{
    return dynamic_cast<RnLOD*>(n);
}
inline RnBillboard* asRnBillboard(RenderNode* n)
{
    return dynamic_cast<RnBillboard*>(n);
}
inline RnHAnimHumanoid* asRnHAnimHumanoid(RenderNode* n)
{
    return dynamic_cast<RnHAnimHumanoid*>(n);
}
inline RnGeoLOD* asRnGeoLOD(RenderNode* n)
{
    return dynamic_cast<RnGeoLOD*>(n);
}

} // namespace vrml
