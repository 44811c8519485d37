/*
 * Sets up the layer and layout containers with their type codes and manages the links they hold
 * beside the children list: a viewport and, for the layout classes, a layout too. The setters cast
 * the node to the expected class and pass the result to linkAndMarkChanged; releaseChildren and
 * the destructors let the links go. The one calculation is getRect, which turns clipping fractions
 * into a rectangle.
 */
#include "render/LayeringNodes.h"

#include "render/RnLayout.h"

namespace vrml {

RnViewport::RnViewport(PNode* owner, RenderMan* manager)
    : RnGrouping(owner, manager, kRnViewport, kKindGrouping)
{
}

bool RnViewport::getRect(double& x, double& y, double& width, double& height, double parentWidth,
                         double parentHeight) const
{
    // The results start as the full parent rectangle, so the early return below still leaves
    // usable values.
    x = 0.0;
    y = 0.0;
    width = parentWidth;
    height = parentHeight;
    if (clipBoundary.count() < 4)
        return false;
    const double left = clipBoundary.get(0);
    const double right = clipBoundary.get(1);
    const double bottom = clipBoundary.get(2);
    const double top = clipBoundary.get(3);
    // Fractions are neither clamped nor sorted. For 0.25, 0.75, 0, 0.5 in a parent of 800 by 600
    // this gives x 200, y 0, width 400 and height 300.
    x = left * parentWidth;
    y = bottom * parentHeight;
    width = (right - left) * parentWidth;
    height = (top - bottom) * parentHeight;
    return true;
}

RnLayer::RnLayer(PNode* owner, RenderMan* manager) : RnGrouping(owner, manager, kRnLayer, kKindGrouping) {}

RnLayer::~RnLayer()
{
    viewport_.release();
}

void RnLayer::releaseChildren()
{
    // The override does not call RnGrouping's version, so it has to release the children list
    // itself.
    children.releaseAll();
    viewport_.release();
}

void RnLayer::setViewport(RenderNode* node)
{
    linkAndMarkChanged(viewport_, asRnViewport(node));
}

RnLayerSet::RnLayerSet(PNode* owner, RenderMan* manager)
    : RnGrouping(owner, manager, kRnLayerSet, kKindGrouping)
{
}

RnLayoutGroup::RnLayoutGroup(PNode* owner, RenderMan* manager)
    : RnGrouping(owner, manager, kRnLayoutGroup, kKindGrouping)
{
}

RnLayoutGroup::~RnLayoutGroup()
{
    layout_.release();
    viewport_.release();
}

void RnLayoutGroup::releaseChildren()
{
    children.releaseAll();
    layout_.release();
    viewport_.release();
}

void RnLayoutGroup::setLayout(RenderNode* node)
{
    linkAndMarkChanged(layout_, asRnLayout(node));
}

void RnLayoutGroup::setViewport(RenderNode* node)
{
    linkAndMarkChanged(viewport_, asRnViewport(node));
}

RnLayoutLayer::RnLayoutLayer(PNode* owner, RenderMan* manager)
    : RnGrouping(owner, manager, kRnLayoutLayer, kKindGrouping)
{
}

RnLayoutLayer::~RnLayoutLayer()
{
    layout_.release();
    viewport_.release();
}

void RnLayoutLayer::releaseChildren()
{
    children.releaseAll();
    layout_.release();
    viewport_.release();
}

void RnLayoutLayer::setLayout(RenderNode* node)
{
    linkAndMarkChanged(layout_, asRnLayout(node));
}

void RnLayoutLayer::setViewport(RenderNode* node)
{
    linkAndMarkChanged(viewport_, asRnViewport(node));
}

RnScreenGroup::RnScreenGroup(PNode* owner, RenderMan* manager)
    : RnGrouping(owner, manager, kRnScreenGroup, kKindGrouping)
{
}

} // namespace vrml
