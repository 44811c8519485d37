/*
 * Gives the grouping nodes their type codes and kind bits, and decides which children a traversal
 * receives. The base hands over its child list; a switch hands over at most one child, with a
 * reference added for the receiver. Level of detail takes two steps: chooseLevel turns the
 * viewer's distance into an index, and activateLevel marks that level used and fetches its node
 * through the owner. What a node holds beside the child list, such as a humanoid's skin or a
 * collision's proxy, is released both in releaseChildren and in its destructor.
 */
#include "render/GroupingNodes.h"

#include "noderuntime/GroupingData.h"
#include "runtime/RenderOwnerCalls.h"

#include <algorithm>

namespace vrml {

RnGrouping::RnGrouping(PNode* owner, RenderMan* manager, int32_t typeCode, uint32_t kindBits)
    : RenderNode(owner, manager, typeCode, kindBits)
{
}

RnGrouping::~RnGrouping()
{
    children.releaseAll();
}

void RnGrouping::releaseChildren()
{
    children.releaseAll();
}

void RnGrouping::collectChildren(std::vector<RenderNode*>& out, uint32_t)
{
    children.collectInto(out);
}

RnGroup::RnGroup(PNode* owner, RenderMan* manager) : RnGrouping(owner, manager, kRnGroup, kKindGrouping) {}

RnAnchor::RnAnchor(PNode* owner, RenderMan* manager)
    : RnGrouping(owner, manager, kRnAnchor, kKindGrouping | kKindPointingSensor)
{
}

RnInline::RnInline(PNode* owner, RenderMan* manager) : RnGrouping(owner, manager, kRnInline, kKindGrouping) {}

bool RnInline::isLoaded() const
{
    return urlLoaded(owner());
}

void RnInline::load()
{
    reloadInline(owner());
}

RnSwitch::RnSwitch(PNode* owner, RenderMan* manager) : RnGrouping(owner, manager, kRnSwitch, kKindGrouping) {}

void RnSwitch::collectChildren(std::vector<RenderNode*>& out, uint32_t)
{
    // A negative choice yields nothing. Any other value yields the first held node, not the one at
    // index whichChoice, so the chosen child must be at the front of the list.
    if (whichChoice < 0 || children.nodes.empty())
        return;
    if (RenderNode* chosen = children.nodes.front()) {
        chosen->addRef();
        out.push_back(chosen);
    }
}

RnLOD::RnLOD(PNode* owner, RenderMan* manager) : RnGrouping(owner, manager, kRnLOD, kKindGrouping) {}

int RnLOD::chooseLevel(const qwk::Point3D& viewer) const
{
    const double d = viewer.distance(center);
    const int n = range.count();
    // Beyond the last range the level is n. Ranges 10 and 50 give level 0 at distance 9, level 1
    // at exactly 10 and level 2 from 50 on; with only two children that last is cut to 1. Without
    // children the result is -1, which activateLevel answers with null.
    int level = n;
    for (int i = 0; i < n; ++i) {
        if (d < range.get(i)) {
            level = i;
            break;
        }
    }
    return std::min(level, static_cast<int>(children.nodes.size()) - 1);
}

RenderNode* RnLOD::activateLevel(int index)
{
    if (index < 0 || index >= levelUsed.count())
        return nullptr;
    levelUsed.set(index, true);
    return LODData::getChildRenderNode(owner(), index);
}

RnBillboard::RnBillboard(PNode* owner, RenderMan* manager)
    : RnGrouping(owner, manager, kRnBillboard, kKindGrouping)
{
}

RnGeoLocation::RnGeoLocation(PNode* owner, RenderMan* manager)
    : RnLocation(owner, manager, kRnGeoLocation, kKindGrouping | kKindLocated)
{
}

namespace {
constexpr uint32_t kTransformKind = kKindGrouping | kKindLocated | kKindTransform;
}

RnTransform::RnTransform(PNode* owner, RenderMan* manager)
    : RnTransformBase(owner, manager, kRnTransform, kTransformKind)
{
}

RnHAnimHumanoid::RnHAnimHumanoid(PNode* owner, RenderMan* manager)
    : RnTransformBase(owner, manager, kRnHAnimHumanoid, kTransformKind)
{
}

RnHAnimHumanoid::~RnHAnimHumanoid()
{
    skin.releaseAll();
}

void RnHAnimHumanoid::releaseChildren()
{
    children.releaseAll();
    skin.releaseAll();
}

RnHAnimJoint::RnHAnimJoint(PNode* owner, RenderMan* manager)
    : RnTransformBase(owner, manager, kRnHAnimJoint, kTransformKind)
{
}

RnHAnimSite::RnHAnimSite(PNode* owner, RenderMan* manager)
    : RnTransformBase(owner, manager, kRnHAnimSite, kTransformKind)
{
}

RnCollision::RnCollision(PNode* owner, RenderMan* manager)
    : RnGrouping(owner, manager, kRnCollision, kKindGrouping)
{
}

RnCollision::~RnCollision()
{
    // Only the proxy needs releasing here: the base destructor runs afterwards and releases the
    // children.
    proxy_.release();
}

void RnCollision::releaseChildren()
{
    children.releaseAll();
    proxy_.release();
}

void RnCollision::setProxy(RenderNode* node)
{
    if (proxy_.set(node))
        markNewlyLinked(node, kChangedLinked);
}

RnGeoLOD::RnGeoLOD(PNode* owner, RenderMan* manager) : RnGrouping(owner, manager, kRnGeoLOD, kKindGrouping) {}

} // namespace vrml
