/*
 * Links the fields of the grouping nodes to their render nodes. The constructors look the fields
 * up once and keep the pointers, which are null for a field the node lacks, so later reads test
 * them first. A render update checks the kind of render node it was given, stamps it, copies the
 * field values and then settles the change flags. Switch and Collision also rebuild their child
 * lists and hand them to the pass before settling the flags, while LOD and Billboard only copy
 * values.
 */
#include "noderuntime/GroupingData.h"

#include "base/ItemLists.h"
#include "base/PWorldTime.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/WorldLifecycle.h"
#include "render/GroupingNodes.h"
#include "runtime/FieldValue.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/RUpdater.h"
#include "runtime/RenderChildren.h"

namespace vrml {

namespace {

// The first of the two names the node has: VRML97 content and X3D content
// name some fields differently.
PField* cacheFieldOrAlias(PNode* owner, const wchar_t* name, const wchar_t* alias)
{
    PField* field = cacheField(owner, name);
    return field ? field : cacheField(owner, alias);
}

// A null field gives a null list, so callers need to test the list alone.
const PNodeList* nodeListOf(const PField* field)
{
    return field ? field->value().mfNode() : nullptr;
}

RenderNode* renderNodeOf(const PNode* node)
{
    return node ? node->renderNode() : nullptr;
}

void stamp(RenderNode& node)
{
    node.timeStamp = qwk::PWorldTime::systemSeconds();
}

} // namespace

SwitchData::SwitchData(PNode* owner)
    : X3DGroupingData(owner), choice_(cacheFieldOrAlias(owner, L"choice", L"children")),
      whichChoice_(cacheValue(owner, L"whichChoice"))
{
}

void SwitchData::updateRenderNode(RenderNode* node, RUpdater& pass)
{
    auto* rn = dynamic_cast<RnSwitch*>(node);
    if (!rn)
        return;
    stamp(*rn);
    // A node without the field counts as -1, which selects nothing.
    const int index = whichChoice_ ? whichChoice_->getInt() : -1;
    rn->whichChoice = index;
    const PNodeList* list = nodeListOf(choice_);
    // With three children, 2 selects the last one, while 3 or -1 leaves this null and the wanted
    // list empty, so the Switch draws no child.
    PNode* chosen = list && index >= 0 && index < list->count() ? list->at(index) : nullptr;
    std::vector<RenderNode*> wanted;
    if (RenderNode* child = renderNodeOf(chosen)) {
        // Marked before the pass runs, so that a newly chosen child whose own flags were clear is
        // still visited.
        child->setChanged(kChangedLinked);
        wanted.push_back(child);
    }
    syncRenderChildren(rn->children.nodes, wanted);
    pass.updateRenderNodes(rn->children.nodes);
    RenderNode* child = renderNodeOf(chosen);
    if (index >= 0 && child && child->changeFlags != 0)
        rn->setChanged(kChangedLinked);
    else
        rn->clearChangeFlags();
}

LODData::LODData(PNode* owner)
    : X3DGroupingData(owner), levels_(cacheFieldOrAlias(owner, L"children", L"level")),
      center_(cacheValue(owner, L"center")), range_(cacheValue(owner, L"range"))
{
}

// A node whose runtime data is not an LODData gives null as well, so the caller may pass a node of
// another type.
RenderNode* LODData::getChildRenderNode(PNode* lod, int index)
{
    auto* data = lod ? dynamic_cast<LODData*>(lod->getPrivData()) : nullptr;
    const PNodeList* list = data ? nodeListOf(data->levels_) : nullptr;
    if (!list || index < 0 || index >= list->count())
        return nullptr;
    return renderNodeOf(list->at(index));
}

void LODData::updateRenderNode(RenderNode* node)
{
    auto* rn = asRnLOD(node);
    if (!rn)
        return;
    stamp(*rn);
    rn->center = center_ ? center_->getPoint3D() : qwk::Point3D();
    const qwk::DoubleList* range = range_ ? range_->getDoubleList() : nullptr;
    // The render node keeps its list between updates, so a missing range has to empty it or old
    // distances would remain.
    if (range)
        rn->range = *range;
    else
        rn->range.setSize(0);
    rn->clearChangeFlags();
}

void LODData::collectRenderChildren(RnLOD& node, std::vector<RenderNode*>& out) const
{
    out.clear();
    const PNodeList* list = nodeListOf(levels_);
    if (!list)
        return;
    const int count = list->count();
    // The two lists only grow here. A new flag starts false, so an added level yields null until
    // the render pass asks for it.
    while (node.levelUsed.count() < count)
        node.levelUsed.add(false);
    if (node.children.nodes.size() < static_cast<size_t>(count))
        node.children.nodes.resize(static_cast<size_t>(count), nullptr);
    // With flags true, false, true over three levels the result is node, null, node. Leaving the
    // null out would move the third level to index 1.
    for (int i = 0; i < count; ++i) {
        RenderNode* level = node.levelUsed.get(i) ? renderNodeOf(list->at(i)) : nullptr;
        out.push_back(level);
    }
}

// The value pointer is taken from axisField_, which therefore has to stay declared before
// axisOfRotation_ in the class.
BillboardData::BillboardData(PNode* owner)
    : X3DGroupingData(owner), axisField_(cacheField(owner, L"axisOfRotation")),
      axisOfRotation_(axisField_ ? &axisField_->value() : nullptr)
{
}

void BillboardData::sendAxisOfRotation(PNode* billboard, const qwk::Point3D& axis)
{
    auto* data = billboard ? dynamic_cast<BillboardData*>(billboard->getPrivData()) : nullptr;
    if (data && data->axisField_)
        data->axisField_->setVec3(axis, nullptr);
}

void BillboardData::updateRenderNode(RenderNode* node)
{
    auto* rn = asRnBillboard(node);
    if (!rn)
        return;
    stamp(*rn);
    // Without the field the axis is the local y axis.
    rn->axisOfRotation = axisOfRotation_ ? axisOfRotation_->getPoint3D() : qwk::Point3D(0.0, 1.0, 0.0);
    rn->clearChangeFlags();
}

// The flag is read from "enabled", or from "collide" on a node without that field; with neither,
// enabled() answers true.
CollisionData::CollisionData(PNode* owner)
    : X3DGroupingData(owner), isActive_(cacheField(owner, L"isActive")),
      collideTime_(cacheField(owner, L"collideTime")), proxy_(cacheField(owner, L"proxy")),
      enabled_(cacheValue(owner, L"enabled") ? cacheValue(owner, L"enabled") : cacheValue(owner, L"collide"))
{
    // Attached last, when the field pointers worldEvent() reads are already set.
    attachToWorldLifecycle(owner);
}

void CollisionData::worldEvent(const qwk::GenAttrEvent& event)
{
    // Unlike the sensors, a Collision reacts whether or not the world runs.
    switch (classifyWorldEvent(event)) {
    case WorldLifecycle::kRestart:
        firstCheck = true;
        break;
    case WorldLifecycle::kStop:
        // Only a collision in progress is ended, so a stop sends no isActive change for an idle
        // node. The colliding flag is cleared even when there is no isActive field.
        if (enabled() && colliding) {
            if (isActive_)
                isActive_->setBool(false);
            colliding = false;
        }
        break;
    case WorldLifecycle::kNone:
        break;
    }
}

bool CollisionData::enabled() const
{
    return enabled_ ? enabled_->getBool() : true;
}

void CollisionData::updateRenderNode(RenderNode* node, RUpdater& pass)
{
    auto* rn = dynamic_cast<RnCollision*>(node);
    if (!rn || !owner())
        return;
    stamp(*rn);
    rn->enabled = enabled();
    std::vector<RenderNode*> children;
    // The owner gathers the children, and the list is synchronised before the pass, so the pass
    // updates the current children and not the previous ones.
    owner()->collectRenderChildren(0, nullptr, children);
    syncRenderChildren(rn->children.nodes, children);
    pass.updateRenderNodes(rn->children.nodes);
    rn->setProxy(renderNodeOf(sfNodeOf(proxy_)));
    // The proxy is collided with, so its values are brought up to date too.
    if (RenderNode* proxy = rn->proxy())
        pass.updateRenderNode(proxy);
    // A child left with flags (a texture still loading) keeps the Collision
    // marked, so that the next update walks down to it again.
    clearAfterChildren(rn, rn->children.nodes);
}

CADFaceData::CADFaceData(PNode* owner) : X3DGroupingData(owner), shape_(cacheField(owner, L"shape")) {}

CADLayerData::CADLayerData(PNode* owner) : X3DGroupingData(owner), visible_(cacheValue(owner, L"visible")) {}

WorldInfoData::WorldInfoData(PNode* owner)
    : NodePrivData(owner), title_(cacheValue(owner, L"title")), info_(cacheValue(owner, L"info"))
{
}

} // namespace vrml
