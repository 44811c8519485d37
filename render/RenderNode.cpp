/*
 * Shares render nodes by reference count and spreads changes between them. A change given to
 * setChanged drops the compiled lists of the node and its ancestors, sets the node's flags and
 * climbs through the owner's parent render nodes with a reduced set of bits. markSubtree goes the
 * other way, down to what the node draws. The release that ends a node's use lets go of its
 * children first, then hands the node to its manager's dump or deletes it at once.
 */
#include "render/RenderNode.h"

#include "base/Matrix4D.h"
#include "render/GroupingNodes.h"
#include "render/RNodeDump.h"
#include "render/RenderMan.h"
#include "render/RnLink.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"
#include "runtime/RenderOwnerCalls.h"

namespace vrml {

namespace {

void markEach(const RnChildren& list, uint32_t bits)
{
    for (RenderNode* child : list.nodes)
        if (child)
            child->markSubtree(bits);
}

} // namespace

RenderNode::RenderNode(PNode* owner, RenderMan* manager, int32_t typeCode, uint32_t kindBits)
    : owner_(owner), typeCode_(typeCode), kindBits_(kindBits), renderMan_(manager)
{
}

RenderNode::~RenderNode() = default;

void RenderNode::addRef()
{
    if (refCount_ >= 0)
        ++refCount_;
}

void RenderNode::release()
{
    if (disposed_)
        return;
    // Nodes start at a count of 0, so a release without an earlier addRef gives -1 and disposes
    // the node as well.
    --refCount_;
    if (refCount_ > 0)
        return;
    // Set before the children let go, so that a release coming back to this node returns at the
    // top instead of disposing it twice.
    disposed_ = true;
    releaseChildren();
    detach();
    if (renderMan_) {
        renderMan_->dump().add(this);
    } else {
        // Without a manager there is no frame to wait for.
        queueDisplayList();
        delete this;
    }
}

void RenderNode::setMatrix(const qwk::Matrix4D& m)
{
    qwk::Matrix4D inverse;
    // The identity is its own inverse, so no inversion is needed.
    if (m.isIdentity())
        inverse = m;
    else
        inverse.setInverse(m);
    setMatrix(m, inverse);
}

void RenderNode::setMatrix(const qwk::Matrix4D& m, const qwk::Matrix4D& inverse)
{
    if (m.isIdentity()) {
        matrix_.reset();
        inverse_.reset();
        return;
    }
    if (!matrix_) {
        matrix_ = std::make_unique<qwk::Matrix4D>();
        inverse_ = std::make_unique<qwk::Matrix4D>();
    }
    *matrix_ = m;
    *inverse_ = inverse;
}

void RenderNode::queueDisplayList()
{
    if (displayList != 0 && renderMan_)
        renderMan_->dump().queueDisplayList(displayList);
    if (meshBuffer != 0 && renderMan_)
        renderMan_->dump().queueMeshBuffer(meshBuffer);
    // Zeroed so that a second call cannot queue the same names again.
    displayList = 0;
    meshBuffer = 0;
}

void RenderNode::dropDisplayList()
{
    if (!disposed_)
        queueDisplayList();
}

void RenderNode::invalidate()
{
    if (disposed_)
        return;
    dropDisplayList();
    if (!owner_)
        return;
    ParentRenderNodes parents;
    // The climb branches where the owner has several parents, and may reach a shared ancestor more
    // than once.
    collectParentRenderNodes(owner_, parents);
    for (RenderNode* parent : parents)
        if (parent)
            parent->invalidate();
}

void RenderNode::markParents(uint32_t bits)
{
    // The scene root, like every node without an owner, ends the climb.
    if (disposed_ || !owner_)
        return;
    invalidate();
    ParentRenderNodes parents;
    collectParentRenderNodes(owner_, parents);
    for (RenderNode* parent : parents) {
        if (!parent)
            continue;
        parent->changeFlags |= bits;
        parent->childChanged(this);
        parent->markParents(bits);
    }
}

void RenderNode::setChanged(uint32_t bits)
{
    if (disposed_)
        return;
    invalidate();
    changeFlags |= bits;
    // Zero bits still drop the lists here and above, but set no flags.
    if (bits == 0)
        return;
    uint32_t ancestorBits = 0x40;
    // Ancestors get 0x40 for a change of any bits, and 0x04 too when the bits meet 0x7c:
    // kChangedValues (0x78) climbs as 0x44, while 0x01 alone climbs as 0x40.
    if (bits & 0x7c)
        ancestorBits |= 0x04;
    markParents(ancestorBits);
}

void RenderNode::markSubtree(uint32_t bits)
{
    if (disposed_)
        return;
    // Drops this node's own list; unlike invalidate, it leaves the ancestors' lists alone.
    dropDisplayList();
    changeFlags |= bits;
    switch (typeCode_) {
    case kRnScene:
        if (auto* scene = asRnScene(this)) {
            // Marking downward does not go through childChanged, so the scene has to be told
            // separately.
            scene->markAllChildrenChanged();
            markEach(scene->children, bits);
        }
        break;
    case kRnGroup:
    case kRnAnchor:
    case kRnSwitch:
    case kRnLOD:
    case kRnBillboard:
    case kRnGeoLocation:
    case kRnTransform:
    case kRnHAnimJoint:
    case kRnHAnimSite:
    case kRnCollision:
    case kRnGeoLOD:
        if (auto* group = asRnGrouping(this))
            markEach(group->children, bits);
        break;
    case kRnHAnimHumanoid:
        if (auto* humanoid = asRnHAnimHumanoid(this)) {
            markEach(humanoid->children, bits);
            markEach(humanoid->skin, bits);
        }
        break;
    case kRnAppearance:
        if (auto* appearance = asRnAppearance(this))
            if (RenderNode* texture = appearance->texture.get())
                texture->markSubtree(bits);
        break;
    case kRnShape:
        if (auto* shape = asRnShape(this)) {
            if (RenderNode* appearance = shape->appearance.get())
                appearance->markSubtree(bits);
            if (RenderNode* geometry = shape->geometry.get())
                geometry->markSubtree(bits);
        }
        break;
    default:
        // Layers, viewports, layout containers, screen groups and inlines
        // are refreshed through their own layer records.
        break;
    }
}

void releaseRenderNodes(const std::vector<RenderNode*>& nodes)
{
    for (RenderNode* node : nodes)
        if (node)
            node->release();
}

void markNewlyLinked(RenderNode* node, uint32_t bits)
{
    if (!node)
        return;
    node->invalidate();
    node->changeFlags |= bits;
    // The parents get the ancestor bits, whatever bits the node itself was given.
    node->markParents(kChangedAncestor);
}

} // namespace vrml
