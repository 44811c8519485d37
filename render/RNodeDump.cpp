#include "render/RNodeDump.h"

#include "render/OgRenderer.h"
#include "render/RenderNode.h"

#include <utility>

namespace vrml {

RNodeDump::~RNodeDump()
{
    while (!queue_.empty())
        deleteQueued();
}

void RNodeDump::add(RenderNode* node)
{
    if (!node || node->queued_ || !node->disposed_)
        return;
    node->queued_ = true;
    node->queueDisplayList();
    node->owner_ = nullptr;
    node->releaseChildren();
    queue_.push_back(node);
}

void RNodeDump::deleteQueued()
{
    // Destructors may queue more nodes; they land in the emptied queue. The
    // two vectors trade places and keep their storage, so a large release
    // costs no reallocation after the first frame.
    deleting_.swap(queue_);
    for (RenderNode* node : deleting_)
        delete node;
    deleting_.clear();
}

void RNodeDump::queueDisplayList(uint32_t name)
{
    if (renderer_ && name != 0)
        renderer_->queueDisplayListDeletion(name);
}

void RNodeDump::queueMeshBuffer(uint32_t key)
{
    if (renderer_ && key != 0)
        renderer_->queueMeshBufferDeletion(key);
}

} // namespace vrml
