// A stack of owned undo groups; the newest group (the top) is the last one.
#pragma once

#include <memory>
#include <vector>

namespace qwk {

class GenOpGroup;

class GenOpStack {
  public:
    GenOpStack();
    GenOpStack(const GenOpStack&) = delete;
    GenOpStack& operator=(const GenOpStack&) = delete;
    virtual ~GenOpStack();

    int count() const { return static_cast<int>(groups_.size()); }
    bool isEmpty() const { return groups_.empty(); }
    // Position 0 is the oldest group.
    GenOpGroup* at(int index) const { return groups_[index].get(); }
    GenOpGroup* top() const { return groups_.empty() ? nullptr : groups_.back().get(); }
    void push(std::unique_ptr<GenOpGroup> group);
    std::unique_ptr<GenOpGroup> pop();
    void clear();
    // Deletes the groups that hold no op.
    void removeEmptyGroups();
    // Deletes every group older than the newest keep ones.
    void keepNewest(int keep);

  private:
    std::vector<std::unique_ptr<GenOpGroup>> groups_;
};

} // namespace qwk
