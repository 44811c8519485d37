#include "runtime/RenderOwnerCalls.h"

// Runtime nodes do not exist yet: no render node has an owner to ask, so a
// node has no parents, nothing is loaded and nothing is reloaded.

namespace vrml {

void collectParentRenderNodes(PNode*, std::vector<RenderNode*>&) {}

bool urlLoaded(const PNode*)
{
    return false;
}

void reloadInline(PNode*) {}

} // namespace vrml
