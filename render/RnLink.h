// One counted link from a render node to another (a shape's appearance, a
// collision proxy, a background face): the link holds one reference.
#pragma once

#include "render/RenderNode.h"

#include <cstdint>
#include <vector>

namespace vrml {

// Marks a node that was just linked: invalidated, the bits ORed into its
// flags and its ancestors marked 0x44.
void markNewlyLinked(RenderNode* node, uint32_t bits);

template <class T> class RnLink {
  public:
    RnLink() = default;
    RnLink(const RnLink&) = delete;
    RnLink& operator=(const RnLink&) = delete;
    // The owner releases the link in its destructor; nothing happens here.
    ~RnLink() = default;

    T* get() const { return node_; }

    // False and nothing done when the node is already linked; otherwise the
    // old node is released and the new one (if any) gains one reference.
    bool set(T* node)
    {
        if (node == node_)
            return false;
        release();
        node_ = node;
        if (node_)
            node_->addRef();
        return true;
    }
    // Cleared before the release, so that the release sees no link.
    void release()
    {
        T* old = node_;
        node_ = nullptr;
        if (old)
            old->release();
    }
    // Appends the linked node with one added reference; nothing when null.
    void collectInto(std::vector<RenderNode*>& out) const
    {
        if (node_) {
            node_->addRef();
            out.push_back(node_);
        }
    }

  private:
    T* node_ = nullptr;
};

// Links a node of the link's class (callers pass null for a node of another
// class); a newly linked node is marked changed so that its values are pushed.
template <class T> void linkAndMarkChanged(RnLink<T>& link, T* node)
{
    if (link.set(node) && node)
        node->setChanged(kChangedValues);
}

} // namespace vrml
