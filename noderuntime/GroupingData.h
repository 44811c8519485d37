// Runtime data of the grouping nodes without a placement of their own: Group,
// Switch, LOD, Billboard, Collision, the CAD groups, and a few value holders.
#pragma once

#include "noderuntime/GroupingBaseData.h"

#include <vector>

namespace qwk {
class GenAttrEvent;
class GenValue;
struct Point3D;
} // namespace qwk

namespace vrml {

class PField;
class RUpdater;
class RenderNode;
class RnLOD;

// Group, CADAssembly and ScreenGroup.
class GroupData : public X3DGroupingData {
  public:
    using X3DGroupingData::X3DGroupingData;
};

class EspduTransformData : public X3DGroupingData {
  public:
    using X3DGroupingData::X3DGroupingData;
};

class HAnimSegmentData : public X3DGroupingData {
  public:
    using X3DGroupingData::X3DGroupingData;
};

class SwitchData : public X3DGroupingData {
  public:
    explicit SwitchData(PNode* owner);

    // The chosen child alone becomes the render node's child and is updated
    // by the pass. While that child is still stale afterwards the Switch is
    // marked again, so the next update visits it.
    void updateRenderNode(RenderNode* node, RUpdater& pass);

    // "choice" where the node has one, else "children".
    PField* choice() const { return choice_; }

  private:
    PField* choice_;
    const qwk::GenValue* whichChoice_;
};

class LODData : public X3DGroupingData {
  public:
    explicit LODData(PNode* owner);

    // The render node of the LOD's child at that index; null when the index
    // is out of range or the child has none.
    static RenderNode* getChildRenderNode(PNode* lod, int index);

    // Copies "center" and "range"; the level is chosen by the render pass.
    void updateRenderNode(RenderNode* node);
    // One entry per level: its render node once the render pass has flagged
    // the level, null otherwise, so each level keeps its position. Grows the
    // render node's flag and child lists to the level count first.
    void collectRenderChildren(RnLOD& node, std::vector<RenderNode*>& out) const;

    // "children", or "level" on a node without it.
    PField* levels() const { return levels_; }

  private:
    PField* levels_;
    const qwk::GenValue* center_;
    const qwk::GenValue* range_;
};

class BillboardData : public X3DGroupingData {
  public:
    explicit BillboardData(PNode* owner);

    // Sets the Billboard's axisOfRotation field, sending the change on.
    static void sendAxisOfRotation(PNode* billboard, const qwk::Point3D& axis);

    void updateRenderNode(RenderNode* node);

  private:
    PField* axisField_;
    const qwk::GenValue* axisOfRotation_;
};

// The collision state is driven by whoever detects collisions; the render
// update copies the grouping values the avatar collision test reads. A world
// stop ends a collision that is still reported.
class CollisionData : public X3DGroupingData {
  public:
    // Attaches the node to its world's lifecycle attributes.
    explicit CollisionData(PNode* owner);

    void worldEvent(const qwk::GenAttrEvent& event);

    // Enabled flag, children (updated by the pass) and proxy.
    void updateRenderNode(RenderNode* node, RUpdater& pass);

    bool firstCheck = true;
    bool colliding = false;

    PField* isActive() const { return isActive_; }
    PField* collideTime() const { return collideTime_; }
    PField* proxy() const { return proxy_; }
    bool enabled() const;

  private:
    PField* isActive_;
    PField* collideTime_;
    PField* proxy_;
    const qwk::GenValue* enabled_;
};

class CADFaceData : public X3DGroupingData {
  public:
    explicit CADFaceData(PNode* owner);

    PField* shape() const { return shape_; }

  private:
    PField* shape_;
};

class CADLayerData : public X3DGroupingData {
  public:
    explicit CADLayerData(PNode* owner);

    const qwk::GenValue* visible() const { return visible_; }

  private:
    const qwk::GenValue* visible_;
};

class WorldInfoData : public NodePrivData {
  public:
    explicit WorldInfoData(PNode* owner);

    const qwk::GenValue* title() const { return title_; }
    const qwk::GenValue* info() const { return info_; }

  private:
    const qwk::GenValue* title_;
    const qwk::GenValue* info_;
};

} // namespace vrml
