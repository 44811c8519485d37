// Render nodes of the layering and layout containers: Layer, LayerSet,
// Viewport, LayoutGroup, LayoutLayer and ScreenGroup.
#pragma once

#include "base/ItemLists.h"
#include "base/Points.h"
#include "render/GroupingNodes.h"

namespace vrml {

class RnLayout;

class RnViewport : public RnGrouping {
  public:
    RnViewport(PNode* owner, RenderMan* manager);

    // The viewport inside its parent's rectangle. clipBoundary holds
    // fractions of the parent (left, right, bottom, top); with fewer than
    // four values the result is false and the whole parent rectangle.
    bool getRect(double& x, double& y, double& width, double& height, double parentWidth,
                 double parentHeight) const;

    qwk::DoubleList clipBoundary;
};

// The viewport and layout links accept only nodes of their own class; any
// other node links null. A newly linked node is marked changed (0x78).
class RnLayer : public RnGrouping {
  public:
    RnLayer(PNode* owner, RenderMan* manager);
    ~RnLayer() override;
    // The children, then the viewport.
    void releaseChildren() override;

    void setViewport(RenderNode* node);
    RnViewport* viewport() const { return viewport_.get(); }

    bool isPickable = true;
    bool activeLayer = false;

  private:
    RnLink<RnViewport> viewport_;
};

class RnLayerSet : public RnGrouping {
  public:
    RnLayerSet(PNode* owner, RenderMan* manager);

    int32_t activeLayer = 0;
    qwk::LongList order;
};

class RnLayoutGroup : public RnGrouping {
  public:
    RnLayoutGroup(PNode* owner, RenderMan* manager);
    ~RnLayoutGroup() override;
    // The children, then the layout, then the viewport.
    void releaseChildren() override;

    void setLayout(RenderNode* node);
    void setViewport(RenderNode* node);
    RnLayout* layout() const { return layout_.get(); }
    RnViewport* viewport() const { return viewport_.get(); }

  private:
    RnLink<RnLayout> layout_;
    RnLink<RnViewport> viewport_;
};

class RnLayoutLayer : public RnGrouping {
  public:
    RnLayoutLayer(PNode* owner, RenderMan* manager);
    ~RnLayoutLayer() override;
    // The children, then the layout, then the viewport.
    void releaseChildren() override;

    void setLayout(RenderNode* node);
    void setViewport(RenderNode* node);
    RnLayout* layout() const { return layout_.get(); }
    RnViewport* viewport() const { return viewport_.get(); }

    bool isPickable = true;
    bool activeLayer = false;

  private:
    RnLink<RnLayout> layout_;
    RnLink<RnViewport> viewport_;
};

// Its scale is set by the frame pass every frame.
class RnScreenGroup : public RnGrouping {
  public:
    RnScreenGroup(PNode* owner, RenderMan* manager);

    qwk::Point3D scale{1.0, 1.0, 1.0};
};

inline RnViewport* asRnViewport(RenderNode* n)
{
    return dynamic_cast<RnViewport*>(n);
}
inline RnLayoutGroup* asRnLayoutGroup(RenderNode* n)
{
    return dynamic_cast<RnLayoutGroup*>(n);
}
inline RnLayoutLayer* asRnLayoutLayer(RenderNode* n)
{
    return dynamic_cast<RnLayoutLayer*>(n);
}
inline RnScreenGroup* asRnScreenGroup(RenderNode* n)
{
    return dynamic_cast<RnScreenGroup*>(n);
}

} // namespace vrml
