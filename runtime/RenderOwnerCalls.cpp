#include "runtime/RenderOwnerCalls.h"

#include "render/RnScene.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"

namespace vrml {

namespace {

template <class Out> void collectParents(PNode* node, Out& out)
{
    if (!node)
        return;
    for (PNode* parent : node->parents())
        if (parent->renderNode())
            out.push_back(parent->renderNode());
    // A root node draws under its scope's scene, else under the node that
    // owns the scope; so does a node that is both a root and a child.
    if ((!node->parents().empty() && node->rootEntries() == 0) || !node->scope())
        return;
    if (RnScene* scene = node->scope()->renderScene())
        out.push_back(scene);
    else if (PNode* owner = node->scope()->owner(); owner && owner->renderNode())
        out.push_back(owner->renderNode());
}

} // namespace

void collectParentRenderNodes(PNode* node, std::vector<RenderNode*>& out)
{
    collectParents(node, out);
}

void collectParentRenderNodes(PNode* node, ParentRenderNodes& out)
{
    collectParents(node, out);
}

bool urlLoaded(const PNode* node)
{
    return node && node->urlLoaded;
}

} // namespace vrml
