// The render manager's deferred-deletion list: released render nodes wait here
// until the frame is over, so nothing drawn in a frame is deleted under it.
#pragma once

#include <cstdint>
#include <vector>

namespace vrml {

class OgRenderer;
class RenderNode;

class RNodeDump {
  public:
    explicit RNodeDump(OgRenderer* renderer = nullptr) : renderer_(renderer) {}
    RNodeDump(const RNodeDump&) = delete;
    RNodeDump& operator=(const RNodeDump&) = delete;
    // Deletes what is still queued, also what those deletions queue.
    ~RNodeDump();

    // Null once the renderer is gone: display lists are then only forgotten.
    void setRenderer(OgRenderer* renderer) { renderer_ = renderer; }
    OgRenderer* renderer() const { return renderer_; }

    // Queues a disposed node once: its display list goes to the renderer's
    // deletion queue, its owner link is cleared and its links released.
    // A live node is refused, since others still hold it.
    void add(RenderNode* node);
    // Deletes the queued nodes in queue order. Nodes that their destructors
    // release are queued again and wait for the next call.
    void deleteQueued();

    const std::vector<RenderNode*>& queued() const { return queue_; }
    void queueDisplayList(uint32_t name);
    void queueMeshBuffer(uint32_t key);

  private:
    OgRenderer* renderer_;
    std::vector<RenderNode*> queue_;
    std::vector<RenderNode*> deleting_;
};

} // namespace vrml
