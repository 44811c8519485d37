/*
 * Keeps the node types of one component in three parallel lists, where one index addresses the
 * name, the id and the level of the same node type, and keeps the components themselves in an
 * owning vector. Only addNode appends to the three lists, and it appends to all of them together,
 * which nodeIdAtLevel relies on when it reads a level and an id at the same index.
 */
#include "x3dcatalog/PG3dComponent.h"

namespace vrml {

PG3dComponent::PG3dComponent(const std::wstring& name) : name_(name) {}

PG3dComponent::~PG3dComponent() = default;

void PG3dComponent::addNode(const std::wstring& nodeName, int typeId, int level)
{
    // The first entry wins: a repeated name is ignored even when it comes with another id or
    // level. Leaving before the first add also keeps the three lists equally long.
    if (nodeNames_.contains(nodeName))
        return;
    nodeNames_.add(nodeName);
    nodeIds_.add(typeId);
    nodeLevels_.add(level);
}

// Counts n down over the entries that pass the level test. With levels 1, 3, 2, a maxLevel of 2
// and n = 1, the first entry lowers n to 0, the second is skipped without counting, and the id of
// the third is returned.
int PG3dComponent::nodeIdAtLevel(int n, int maxLevel) const
{
    // A negative n could never count down to 0, so the answer is given without a scan.
    if (n < 0)
        return 0;
    for (int i = 0; i < nodeIds_.count(); ++i) {
        if (nodeLevels_.get(i) > maxLevel)
            continue;
        if (n == 0)
            return nodeIds_.get(i);
        --n;
    }
    return 0;
}

G3dComponents::~G3dComponents() = default;

// The pointer is borrowed and the list stays the owner. Adding more components does not invalidate
// it, because growth of the vector moves the unique_ptrs and not the objects they point to.
PG3dComponent* G3dComponents::at(int index) const
{
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// Takes over ownership and appends, so the indexes of earlier components do not change. A null
// pointer would be stored and counted, and at() would then return null for an index inside the
// list.
void G3dComponents::add(std::unique_ptr<PG3dComponent> component)
{
    items_.push_back(std::move(component));
}

} // namespace vrml
