// Test doubles for the render-node tests: a leaf that logs its deletion and
// may hold back one reference that only its destructor gives up.
#pragma once

#include "render/RenderNode.h"

#include <string>
#include <vector>

namespace rendertest {

class ProbeNode : public vrml::RenderNode {
  public:
    ProbeNode(vrml::RenderMan* manager, std::vector<std::string>* log = nullptr, std::string name = "")
        : RenderNode(nullptr, manager, 2000, 0), log_(log), name_(std::move(name))
    {
    }
    ~ProbeNode() override
    {
        if (log_)
            log_->push_back(name_);
        if (heldUntilDeleted_)
            heldUntilDeleted_->release();
    }

    // Keeps a reference that releaseChildren does not drop.
    void holdUntilDeleted(vrml::RenderNode* node)
    {
        node->addRef();
        heldUntilDeleted_ = node;
    }

  private:
    std::vector<std::string>* log_;
    std::string name_;
    vrml::RenderNode* heldUntilDeleted_ = nullptr;
};

} // namespace rendertest
