/*
 * Copies the fields of viewport, layout and layer nodes into their render nodes. Constructors
 * cache field or value pointers once, and the updates read through them without another lookup.
 * The updates here share one course: cast the render node, return on a mismatch, stamp it, copy,
 * and clear its change flags last. Layout groups and layout layers also link the render nodes of
 * their viewport and layout, and bring a newly linked one up to date on the spot.
 */
#include "noderuntime/LayoutData.h"

#include "base/GStringList.h"
#include "base/ItemLists.h"
#include "base/PWorldTime.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "render/LayeringNodes.h"
#include "render/RnLayout.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

// A null value or one without a double list empties the target, so no entries of an earlier update
// remain.
void copyDoubles(qwk::DoubleList& out, const qwk::GenValue* value)
{
    const qwk::DoubleList* list = value ? value->getDoubleList() : nullptr;
    if (list)
        out = *list;
    else
        out.setSize(0);
}

void copyStrings(qwk::GStringList& out, const qwk::GenValue* value)
{
    const qwk::GStringList* list = value ? value->getStringList() : nullptr;
    if (list)
        out = *list;
    else
        out.setSize(0);
}

// The render node of the field's node when it has the wanted type code.
RenderNode* linkedRenderNode(const PField* field, int32_t code)
{
    // An empty field, a node without a render node and a wrong type all give null, so updateLinks
    // has a single case for "no link".
    PNode* node = sfNodeOf(field);
    RenderNode* render = node ? node->renderNode() : nullptr;
    return render && render->typeCode() == code ? render : nullptr;
}

// Brings a child just linked to a layout group or layer up to date.
void updateLinked(RenderNode* child)
{
    PNode* owner = child ? child->owner() : nullptr;
    if (!owner)
        return;
    // The type id picks the class to try, and the cast still guards against null data or data of
    // another class.
    NodePrivData* data = owner->getPrivData();
    if (owner->typeId() == NodeType::Viewport) {
        if (auto* viewport = dynamic_cast<ViewportData*>(data))
            viewport->updateRenderNode(child);
    } else if (owner->typeId() == NodeType::Layout) {
        if (auto* layout = dynamic_cast<LayoutData*>(data))
            layout->updateRenderNode(child);
    }
}

void stamp(RenderNode& node)
{
    node.timeStamp = qwk::PWorldTime::systemSeconds();
}

} // namespace

ViewportData::ViewportData(PNode* owner)
    : X3DGroupingData(owner), clipBoundary_(cacheValue(owner, L"clipBoundary"))
{
}

void ViewportData::updateRenderNode(RenderNode* node)
{
    auto* rn = asRnViewport(node);
    if (!rn)
        return;
    stamp(*rn);
    copyDoubles(rn->clipBoundary, clipBoundary_);
    rn->clearChangeFlags();
}

LayerData::LayerData(PNode* owner)
    : X3DGroupingData(owner), viewport_(cacheField(owner, L"viewport")),
      isPickable_(cacheValue(owner, L"isPickable"))
{
}

// The default is true when the field is missing, as in the updates of Layer and LayoutLayer.
bool LayerData::isPickable() const
{
    return isPickable_ ? isPickable_->getBool() : true;
}

LayerSetData::LayerSetData(PNode* owner)
    : X3DGroupingData(owner), activeLayer_(cacheValue(owner, L"activeLayer")),
      order_(cacheValue(owner, L"order"))
{
}

LayoutData::LayoutData(PNode* owner)
    : NodePrivData(owner), align_(cacheValue(owner, L"align")), offset_(cacheValue(owner, L"offset")),
      offsetUnits_(cacheValue(owner, L"offsetUnits")), scaleMode_(cacheValue(owner, L"scaleMode")),
      size_(cacheValue(owner, L"size")), sizeUnits_(cacheValue(owner, L"sizeUnits"))
{
}

void LayoutData::updateRenderNode(RenderNode* node)
{
    auto* rn = asRnLayout(node);
    if (!rn)
        return;
    stamp(*rn);
    copyStrings(rn->align, align_);
    copyDoubles(rn->offset, offset_);
    copyStrings(rn->offsetUnits, offsetUnits_);
    copyStrings(rn->scaleMode, scaleMode_);
    copyDoubles(rn->size, size_);
    copyStrings(rn->sizeUnits, sizeUnits_);
    rn->clearChangeFlags();
}

LayoutLinksData::LayoutLinksData(PNode* owner)
    : X3DGroupingData(owner), viewport_(cacheField(owner, L"viewport")), layout_(cacheField(owner, L"layout"))
{
}

// Defined in this source file because its two callers, the group and layer updates, are both
// below; a call from another file would find no definition to instantiate.
template <class Rn> void LayoutLinksData::updateLinks(Rn& node)
{
    // The links take their reference and mark a new node changed (0x78).
    RenderNode* viewport = linkedRenderNode(viewport_, kRnViewport);
    // Comparing first keeps an unchanged link from being marked and updated again on every pass. A
    // link that became null also differs, so it is passed on, and updateLinked returns at once.
    if (viewport != node.viewport()) {
        node.setViewport(viewport);
        updateLinked(viewport);
    }
    RenderNode* layout = linkedRenderNode(layout_, kRnLayout);
    if (layout != node.layout()) {
        node.setLayout(layout);
        // Comes after the set: setting marks the layout changed, and its own update then copies
        // the lists and clears those flags.
        updateLinked(layout);
    }
}

void LayoutGroupData::updateRenderNode(RenderNode* node)
{
    auto* rn = asRnLayoutGroup(node);
    if (!rn)
        return;
    stamp(*rn);
    updateLinks(*rn);
    // Clears the flags of the group itself; a newly linked child has cleared its own within
    // updateLinks.
    rn->clearChangeFlags();
}

LayoutLayerData::LayoutLayerData(PNode* owner)
    : LayoutLinksData(owner), isPickable_(cacheValue(owner, L"isPickable"))
{
}

void LayoutLayerData::updateRenderNode(RenderNode* node)
{
    auto* rn = asRnLayoutLayer(node);
    if (!rn)
        return;
    stamp(*rn);
    rn->isPickable = isPickable_ ? isPickable_->getBool() : true;
    updateLinks(*rn);
    rn->clearChangeFlags();
}

} // namespace vrml
