// The upward walk that marks a node and its ancestors changed.
#include "runtime/PNode.h"

#include <unordered_set>
#include <vector>

namespace vrml {

void PNode::markAncestorsChanged()
{
    // A node shared through many USEs is reached along many paths; the set
    // keeps the walk linear in the number of distinct ancestors.
    std::vector<PNode*> todo{this};
    std::unordered_set<PNode*> seen{this};
    while (!todo.empty()) {
        PNode* node = todo.back();
        todo.pop_back();
        node->changeByte = 1;
        for (PNode* parent : node->parents_)
            if (parent && seen.insert(parent).second)
                todo.push_back(parent);
    }
}

} // namespace vrml
