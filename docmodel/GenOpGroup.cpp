/*
 * Keeps the ops of one step in the order they were added and owns them together with both view
 * states. The raw pointer that adding returns stays good while the group lives, since a growing
 * vector moves the owning pointers and not the ops.
 */
#include "docmodel/GenOpGroup.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenOp.h"
#include "docmodel/GenViewState.h"

#include <algorithm>

namespace qwk {

GenOpGroup::GenOpGroup() = default;

GenOpGroup::~GenOpGroup() = default;

GenOp* GenOpGroup::addOp(std::unique_ptr<GenOp> op)
{
    ops_.push_back(std::move(op));
    return ops_.back().get();
}

bool GenOpGroup::hasSignificantOp() const
{
    return std::any_of(ops_.begin(), ops_.end(), [](const auto& op) { return op->isSignificant(); });
}

void GenOpGroup::markTouched(const std::wstring& state)
{
    // An element named by several ops is collected once, so its attribute is set once.
    std::vector<GenElem*> elements;
    for (const auto& op : ops_) {
        GenElem* element = op->element();
        if (element && std::find(elements.begin(), elements.end(), element) == elements.end())
            elements.push_back(element);
    }
    for (GenElem* element : elements)
        if (GenAttr* attr = element->findAttr(L"undoState"))
            attr->setString(state);
}

void GenOpGroup::setViewBefore(GenViewState* state)
{
    // Takes ownership; a state held before is deleted.
    viewBefore_.reset(state);
}

void GenOpGroup::setViewAfter(GenViewState* state)
{
    viewAfter_.reset(state);
}

} // namespace qwk
