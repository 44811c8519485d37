#include "docmodel/GenOp.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"

namespace qwk {

namespace {

std::wstring stringAttr(const GenElem& element, const wchar_t* name)
{
    const GenAttr* attr = element.viewAttr(name);
    return attr ? attr->value().getString() : std::wstring();
}

} // namespace

GenOp::GenOp(int kind, GenElem* element, bool significant)
    : significant_(significant), kind_(kind), element_(element)
{
}

GenOp::~GenOp()
{
    if (ownsChild())
        delete child_;
}

bool GenOp::ownsChild() const
{
    return child_ && ((kind_ == kRemoveChild && done_) || (kind_ == kInsertChild && !done_));
}

bool GenOp::setValue(const GenValue* value)
{
    // An attribute that no longer exists leaves the element as it is; that still counts as success.
    if (value)
        element_->setAttrValueByName(attrName_, *value);
    return true;
}

bool GenOp::reattachChild()
{
    if (!child_)
        return false;
    element_->attachNewChild(child_, index_, stringAttr(*child_, L"containerField"),
                             stringAttr(*child_, L"DEF"), stringAttr(*child_, L"name"),
                             stringAttr(*child_, L"nodeType"));
    return true;
}

bool GenOp::detachChild()
{
    // Dropped before the detach so that the op never claims a child that a
    // throwing listener left in the tree.
    child_ = nullptr;
    child_ = element_->detachChildAt(index_);
    return child_ != nullptr;
}

bool GenOp::undo()
{
    // The state flips first: for kinds 4 and 5 it decides who owns the child
    // should the element operation below throw.
    done_ = false;
    if (!element_)
        return false;
    switch (kind_) {
    case kSetValue:
        return setValue(oldValue_.get());
    case kAddAttr:
        return attrCopy_ && element_->removeAttr(attrCopy_->getName());
    case kRemoveAttr:
        return attrCopy_ && element_->addAttr(*attrCopy_) != nullptr;
    case kInsertChild:
        return detachChild();
    case kRemoveChild:
        return reattachChild();
    case kSwapChildren:
        return element_->swapChild(index_, child_, otherIndex_);
    default:
        return false;
    }
}

bool GenOp::redo()
{
    done_ = true;
    if (!element_)
        return false;
    switch (kind_) {
    case kSetValue:
        return setValue(newValue_.get());
    case kAddAttr:
        return attrCopy_ && element_->addAttr(*attrCopy_) != nullptr;
    case kRemoveAttr:
        return attrCopy_ && element_->removeAttr(attrCopy_->getName());
    case kInsertChild:
        return reattachChild();
    case kRemoveChild:
        return detachChild();
    case kSwapChildren:
        return element_->swapChild(index_, child_, otherIndex_);
    default:
        return false;
    }
}

} // namespace qwk
