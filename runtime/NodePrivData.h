// The runtime data of a node: the per-type behaviour a runtime node owns.
// SimplePrivData is the behaviour-less data of prototype instances and others.
#pragma once

namespace vrml {

class PNode;
class X3DLocationBaseData;

class NodePrivData {
  public:
    explicit NodePrivData(PNode* owner) : owner_(owner) {}
    NodePrivData(const NodePrivData&) = delete;
    NodePrivData& operator=(const NodePrivData&) = delete;
    virtual ~NodePrivData() = default;

    PNode* owner() const { return owner_; }
    // The data as a local-matrix holder, null for the others: every send to a
    // transforming node asks, and a virtual call costs less than a cast.
    virtual X3DLocationBaseData* locationBase() { return nullptr; }
    // Deletes the data.
    void destroy() { delete this; }

  private:
    PNode* owner_;
};

class SimplePrivData : public NodePrivData {
  public:
    using NodePrivData::NodePrivData;
};

} // namespace vrml
