/*
 * Owns undo groups from the oldest at the front to the newest at the back. Popping hands the
 * newest to the caller; the other ways out delete groups, by clearing, dropping empty ones or
 * trimming the old end.
 */
#include "docmodel/GenOpStack.h"

#include "docmodel/GenOpGroup.h"

#include <algorithm>

namespace qwk {

GenOpStack::GenOpStack() = default;

GenOpStack::~GenOpStack()
{
    clear();
}

void GenOpStack::push(std::unique_ptr<GenOpGroup> group)
{
    groups_.push_back(std::move(group));
}

std::unique_ptr<GenOpGroup> GenOpStack::pop()
{
    if (groups_.empty())
        return nullptr;
    std::unique_ptr<GenOpGroup> group = std::move(groups_.back());
    groups_.pop_back();
    return group;
}

void GenOpStack::clear()
{
    // Out of the list first: deleting a group may delete elements, whose
    // destructors must not find half-deleted groups here.
    std::vector<std::unique_ptr<GenOpGroup>> doomed = std::move(groups_);
    groups_.clear();
    for (auto& group : doomed)
        group.reset();
}

void GenOpStack::removeEmptyGroups()
{
    groups_.erase(std::remove_if(groups_.begin(), groups_.end(), [](const auto& g) { return g->isEmpty(); }),
                  groups_.end());
}

void GenOpStack::keepNewest(int keep)
{
    // A negative keep counts as 0. With 25 groups and keep 10, excess is 15 and positions 0 to 14
    // go.
    const int excess = count() - std::max(keep, 0);
    if (excess <= 0)
        return;
    // Moved out and erased before any is deleted, for the reason given in clear.
    std::vector<std::unique_ptr<GenOpGroup>> doomed;
    for (int i = 0; i < excess; ++i)
        doomed.push_back(std::move(groups_[i]));
    groups_.erase(groups_.begin(), groups_.begin() + excess);
    for (auto& group : doomed)
        group.reset();
}

} // namespace qwk
