// Appends nodes to a list, each once from a given position on. A node's
// related nodes are a handful, so they are compared in place; a set is made
// only once the appended part grows long.
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <vector>

namespace vrml {

class FieldValue;
class PFieldList;
class PNode;

class DistinctNodes {
  public:
    // Entries of the list before `from` do not count as already there.
    DistinctNodes(std::vector<PNode*>& out, size_t from) : out_(out), from_(from) {}

    // Appends a node not yet among the entries from `from` on; null is skipped.
    void add(PNode* node)
    {
        if (!node)
            return;
        if (!seen_.empty()) {
            if (seen_.insert(node).second)
                out_.push_back(node);
            return;
        }
        const auto begin = out_.begin() + static_cast<std::ptrdiff_t>(from_);
        if (std::find(begin, out_.end(), node) != out_.end())
            return;
        out_.push_back(node);
        if (out_.size() - from_ > kScanLimit)
            seen_.insert(out_.begin() + static_cast<std::ptrdiff_t>(from_), out_.end());
    }

    // The node of an SFNode value, the nodes of an MFNode value; nothing else.
    void addHeldBy(const FieldValue& value);
    // Those of every node-valued field of the table, in field order.
    void addHeldBy(const PFieldList& table);

  private:
    static constexpr size_t kScanLimit = 32;

    std::vector<PNode*>& out_;
    size_t from_;
    std::unordered_set<PNode*> seen_;
};

} // namespace vrml
