#include "runtime/RenderChildren.h"

#include "render/RenderNode.h"
#include "runtime/FieldValue.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

#include <unordered_set>

namespace vrml {

namespace {

// One set reused by every call; entries are erased one by one afterwards, so
// a small list never pays for the buckets a large one grew.
std::unordered_set<const RenderNode*>& scratchSet()
{
    static std::unordered_set<const RenderNode*> set;
    return set;
}

} // namespace

void clearAfterChildren(RenderNode* node, const std::vector<RenderNode*>& children)
{
    node->clearChangeFlags();
    for (const RenderNode* child : children) {
        if (child && child->changeFlags != 0) {
            node->changeFlags = kChangedAncestor;
            return;
        }
    }
}

void syncRenderChildren(std::vector<RenderNode*>& current, const std::vector<RenderNode*>& next)
{
    if (current == next)
        return;
    std::unordered_set<const RenderNode*>& before = scratchSet();
    for (RenderNode* node : current)
        if (node)
            before.insert(node);
    // References first, so that a node in both lists never drops to zero.
    for (RenderNode* node : next) {
        if (!node)
            continue;
        node->addRef();
        if (!before.count(node))
            node->changeFlags |= kChangedValues;
    }
    for (RenderNode*& slot : current) {
        RenderNode* node = slot;
        slot = nullptr;
        if (node) {
            before.erase(node);
            node->release();
        }
    }
    current = next;
}

void appendFieldRenderNodes(std::vector<RenderNode*>& out, const PField* field)
{
    const PNodeList* list = field ? field->value().mfNode() : nullptr;
    if (!list)
        return;
    for (PNode* node : list->items())
        if (node && node->renderNode())
            out.push_back(node->renderNode());
}

} // namespace vrml
