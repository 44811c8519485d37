// The render updates of the grouping, transform, H-Anim and layout node types,
// chosen by the owning node's type for the render updater's dispatch.
#pragma once

namespace vrml {

class PNode;
class RUpdater;
class RenderNode;

// Runs the update of the owner's type on its render node; false, and nothing
// done, for a type that has none here or a node without its runtime data.
bool runGroupingUpdate(PNode* owner, RenderNode* node, RUpdater& pass);

} // namespace vrml
