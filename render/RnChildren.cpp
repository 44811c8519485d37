#include "render/RnChildren.h"

#include "render/RenderNode.h"

#include <algorithm>

namespace vrml {

void RnChildren::append(RenderNode* node)
{
    if (node)
        node->addRef();
    nodes.push_back(node);
}

void RnChildren::releaseAll()
{
    // Each entry is cleared before its release, so that a release that
    // reaches back into this list finds nothing left to drop.
    for (RenderNode*& entry : nodes) {
        RenderNode* node = entry;
        entry = nullptr;
        if (node)
            node->release();
    }
    nodes.clear();
    nodes.shrink_to_fit();
}

void RnChildren::collectInto(std::vector<RenderNode*>& out) const
{
    for (RenderNode* node : nodes) {
        if (node) {
            node->addRef();
            out.push_back(node);
        }
    }
}

bool RnChildren::contains(const RenderNode* node) const
{
    return node && std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

} // namespace vrml
