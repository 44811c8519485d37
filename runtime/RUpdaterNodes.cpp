// The render-node half of the render updater: one stale render node brought up
// to date by its node type, its children linked, and the wireframe switch.
#include "base/PWorldTime.h"
#include "render/GeometryNodes.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"
#include "render/TextureNodes.h"
#include "runtime/NodeRuntimeRow.h"
#include "runtime/PNode.h"
#include "runtime/RUpdater.h"
#include "runtime/RenderChildren.h"
#include "x3dcatalog/NodeTypes.h"

#include <exception>

namespace vrml {

namespace {

bool isPrimitiveCode(int32_t code)
{
    return code >= kRnBox && code <= kRnSphere;
}

// Whether a mesh already holds the tables the mode draws.
bool meshHoldsMode(const RnBGeometry& mesh, bool wireframe)
{
    if (wireframe || !mesh.surfaceGeometry)
        return mesh.linesBuilt;
    return mesh.trianglesBuilt;
}

} // namespace

void RUpdater::updateRenderNodes(const std::vector<RenderNode*>& nodes)
{
    // By index: an update may re-link nodes, never the list being walked,
    // but a stable count is all this loop relies on.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (RenderNode* node = nodes[i])
            updateRenderNode(node);
}

void RUpdater::updateRenderNode(RenderNode* node)
{
    PNode* owner = node ? node->owner() : nullptr;
    if (!owner || node->changeFlags == 0)
        return;
    node->timeStamp = qwk::PWorldTime::systemSeconds();
    if (owner->isProtoInstance()) {
        auto* group = asRnGrouping(node);
        if (!group)
            return;
        std::vector<RenderNode*>& children = scratch();
        owner->collectRenderChildren(node->changeFlags, nullptr, children);
        // A body that yields nothing keeps the children the instance had.
        if (!children.empty()) {
            syncRenderChildren(group->children.nodes, children);
            ++depth_;
            updateRenderNodes(group->children.nodes);
            --depth_;
        }
        clearAfterChildren(node, group->children.nodes);
        return;
    }
    const uint32_t flags = node->changeFlags;
    bool typeUpdated = false;
    if (flags & kChangedValues)
        typeUpdated = runTypeUpdate(owner, node);
    if (!(flags & 0x41) && !(flags & kChangedValues))
        return;
    const NodeRuntimeRow* row = nodeRuntimeRowOf(owner->typeId());
    const RenderChildLinks links = row ? row->children : RenderChildLinks::Collected;
    if (links == RenderChildLinks::ByOwnUpdate) {
        // Its own update links and updates its children and settles its
        // flags; it runs here too when only a descendant changed.
        if (!(flags & kChangedValues))
            runTypeUpdate(owner, node);
        return;
    }
    if (links == RenderChildLinks::ByUpdateWhenRun && typeUpdated)
        return;
    if (row && row->collectLevels) {
        linkAndUpdateLevels(owner, node, *row);
        if (auto* lod = asRnLOD(node))
            clearAfterChildren(node, lod->children.nodes);
        else
            node->clearChangeFlags();
        return;
    }
    auto* group = asRnGrouping(node);
    if (!group) {
        // A leaf without an update of its type has nothing to copy: it is up
        // to date, and its flags would otherwise keep its ancestors marked.
        if (!typeUpdated)
            node->clearChangeFlags();
        return;
    }
    if (links == RenderChildLinks::None) {
        std::vector<RenderNode*>& none = scratch();
        none.clear();
        syncRenderChildren(group->children.nodes, none);
    } else {
        linkAndUpdateChildren(owner, group);
    }
    clearAfterChildren(node, group->children.nodes);
}

void RUpdater::linkAndUpdateChildren(PNode* owner, RenderNode* node)
{
    auto* group = asRnGrouping(node);
    if (!group)
        return;
    std::vector<RenderNode*>& children = scratch();
    owner->collectRenderChildren(node->changeFlags, nullptr, children);
    syncRenderChildren(group->children.nodes, children);
    ++depth_;
    updateRenderNodes(group->children.nodes);
    --depth_;
}

void RUpdater::linkAndUpdateLevels(PNode* owner, RenderNode* node, const NodeRuntimeRow& row)
{
    auto* lod = asRnLOD(node);
    if (!lod)
        return;
    std::vector<RenderNode*>& levels = scratch();
    if (!row.collectLevels(owner, *lod, levels))
        return;
    syncRenderChildren(lod->children.nodes, levels);
    ++depth_;
    updateRenderNodes(lod->children.nodes);
    --depth_;
}

bool RUpdater::runTypeUpdate(PNode* owner, RenderNode* node)
{
    const NodeRuntimeRow* row = nodeRuntimeRowOf(owner->typeId());
    if (!row || !row->updateRender)
        return false;
    // A failed update leaves the render node as it was and the rest of the
    // tree is still updated; the failure is reported.
    try {
        return row->updateRender(owner, node, *this);
    } catch (const std::exception& e) {
        reportFailure(e);
        return true;
    }
}

void RUpdater::markRenderChildren(PNode* owner)
{
    std::vector<RenderNode*>& children = scratch();
    owner->collectRenderChildren(0, nullptr, children);
    for (RenderNode* child : children)
        child->changeFlags |= kChangedValues;
}

void RUpdater::refreshItems(bool wireframe)
{
    if (!renderMan_)
        return;
    for (int i = 0; i < renderMan_->layerCount(); ++i) {
        RnLayerData* record = renderMan_->layerAt(i);
        if (RnScene* scene = record->sceneRoot()) {
            for (RenderNode* child : scene->children.nodes)
                applyWireframe(child, wireframe);
        } else {
            applyWireframe(record->getRoot(), wireframe);
        }
    }
    renderMan_->needsDraw = true;
}

void RUpdater::applyWireframe(RenderNode* node, bool wireframe)
{
    if (!node || node->isDisposed())
        return;
    node->invalidate();
    RnShape* shape = node->typeCode() == kRnShape ? asRnShape(node) : nullptr;
    if (shape) {
        RenderNode* geometry = shape->geometry.get();
        const int32_t code = geometry ? geometry->typeCode() : 0;
        if (code == kRnBGeometry || isPrimitiveCode(code)) {
            static_cast<RnGeometry*>(geometry)->drawAsLines = wireframe;
            geometry->invalidate();
            RnBGeometry* mesh = code == kRnBGeometry ? asRnBGeometry(geometry) : nullptr;
            if (!mesh || !meshHoldsMode(*mesh, wireframe))
                geometry->setChanged(wireframe ? 0x10 : 0x20);
        }
        if (RenderNode* appearance = shape->appearance.get()) {
            appearance->setChanged(kChangedValues);
            appearance->invalidate();
        }
    }
    const bool walk = shape || ((node->kindBits() & kKindGrouping) && node->typeCode() != kRnScene &&
                                node->typeCode() != kRnAppearance);
    if (!walk)
        return;
    std::vector<RenderNode*> children;
    node->collectChildren(children, 0);
    for (RenderNode* child : children)
        applyWireframe(child, wireframe);
    releaseRenderNodes(children);
}

} // namespace vrml
