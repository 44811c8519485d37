// What render nodes ask of the runtime node that owns them: its parents'
// render nodes, whether its url content is loaded, and a reload of an Inline.
#pragma once

#include "runtime/InlineVector.h"

#include <vector>

namespace vrml {

class PNode;
class RenderNode;

// Appends the render node of every parent of the node; nothing for a null node.
void collectParentRenderNodes(PNode* node, std::vector<RenderNode*>& out);
// The same into a buffer whose first entries need no allocation: marking a
// changed node asks for its parents' render nodes on every change.
using ParentRenderNodes = InlineVector<RenderNode*, 4>;
void collectParentRenderNodes(PNode* node, ParentRenderNodes& out);
// Whether the node's url content has been loaded.
bool urlLoaded(const PNode* node);
// Asks an Inline node to load its url list again; other nodes: nothing.
void reloadInline(PNode* node);

} // namespace vrml
