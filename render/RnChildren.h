// The ordered children list of a grouping render node: each entry holds one
// reference on its node; entries may be null.
#pragma once

#include <vector>

namespace vrml {

class RenderNode;

class RnChildren {
  public:
    RnChildren() = default;
    RnChildren(const RnChildren&) = delete;
    RnChildren& operator=(const RnChildren&) = delete;
    // Frees the storage only: owners call releaseAll first.
    virtual ~RnChildren() = default;

    // Appends the node (null allowed), taking one reference on it.
    void append(RenderNode* node);
    // Releases every entry, then empties the list.
    void releaseAll();
    // Appends the non-null entries, in order, with one added reference each.
    void collectInto(std::vector<RenderNode*>& out) const;
    bool contains(const RenderNode* node) const;

    std::vector<RenderNode*> nodes;
};

} // namespace vrml
