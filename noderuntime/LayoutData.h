// Runtime data of the layering and layout nodes: Viewport, Layer, LayerSet,
// Layout, LayoutGroup and LayoutLayer, and the updates of their render nodes.
#pragma once

#include "noderuntime/GroupingBaseData.h"

namespace qwk {
class GenValue;
}

namespace vrml {

class PField;
class RenderNode;

class ViewportData : public X3DGroupingData {
  public:
    explicit ViewportData(PNode* owner);

    // Copies "clipBoundary".
    void updateRenderNode(RenderNode* node);

  private:
    const qwk::GenValue* clipBoundary_;
};

// Read by the runtime core's Layer update.
class LayerData : public X3DGroupingData {
  public:
    explicit LayerData(PNode* owner);

    PField* viewport() const { return viewport_; }
    bool isPickable() const;

  private:
    PField* viewport_;
    const qwk::GenValue* isPickable_;
};

// Read by the runtime core's LayerSet update.
class LayerSetData : public X3DGroupingData {
  public:
    explicit LayerSetData(PNode* owner);

    const qwk::GenValue* activeLayer() const { return activeLayer_; }
    const qwk::GenValue* order() const { return order_; }

  private:
    const qwk::GenValue* activeLayer_;
    const qwk::GenValue* order_;
};

class LayoutData : public NodePrivData {
  public:
    explicit LayoutData(PNode* owner);

    // Copies the six lists in field order.
    void updateRenderNode(RenderNode* node);

  private:
    const qwk::GenValue* align_;
    const qwk::GenValue* offset_;
    const qwk::GenValue* offsetUnits_;
    const qwk::GenValue* scaleMode_;
    const qwk::GenValue* size_;
    const qwk::GenValue* sizeUnits_;
};

// The viewport and layout links shared by LayoutGroup and LayoutLayer.
class LayoutLinksData : public X3DGroupingData {
  public:
    explicit LayoutLinksData(PNode* owner);

  protected:
    // Links the render nodes of "viewport" and "layout" when they are a
    // viewport and a layout; a newly linked one is updated at once.
    template <class Rn> void updateLinks(Rn& node);

  private:
    PField* viewport_;
    PField* layout_;
};

class LayoutGroupData : public LayoutLinksData {
  public:
    using LayoutLinksData::LayoutLinksData;

    void updateRenderNode(RenderNode* node);
};

class LayoutLayerData : public LayoutLinksData {
  public:
    explicit LayoutLayerData(PNode* owner);

    // isPickable, then the links.
    void updateRenderNode(RenderNode* node);

  private:
    const qwk::GenValue* isPickable_;
};

} // namespace vrml
