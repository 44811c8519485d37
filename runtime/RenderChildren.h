// Keeping a grouping render node's child list in step with its runtime
// children: one reference per listed slot, new entries marked for a refresh.
#pragma once

#include <vector>

namespace vrml {

class PField;
class RenderNode;

// The current list becomes a copy of the new one. Every slot holds one
// reference, so a node listed twice holds two; nodes not listed before are
// marked 0x78. Null entries are kept and hold nothing.
void syncRenderChildren(std::vector<RenderNode*>& current, const std::vector<RenderNode*>& next);
// Clears the node's flags once its children were updated, keeping the
// descendant mark (0x44) while a child is left with flags (an image still
// loading), so that the next update walks down to that child again.
void clearAfterChildren(RenderNode* node, const std::vector<RenderNode*>& children);
// Appends the render node of each node of the MFNode field; nodes without one are skipped.
void appendFieldRenderNodes(std::vector<RenderNode*>& out, const PField* field);

} // namespace vrml
