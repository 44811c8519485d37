// The children of GenElem: queries, creation through definitions and the
// factory, insertion, deep copies, removal and exchange.
#include "docmodel/GenAttr.h"
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenElemDef.h"
#include "docmodel/GenElemFactory.h"
#include "docmodel/GenEvent.h"
#include "docmodel/GenUndoMan.h"
#include "docmodel/GenValue.h"
#include "docmodel/NoFieldText.h"

namespace qwk {

namespace {

// The attribute names an inserted child may be given, made once rather than
// as a temporary string for every child.
const std::wstring kDefAttr = L"DEF";
const std::wstring kNameAttr = L"name";
const std::wstring kNodeTypeAttr = L"nodeType";

bool inRange(int index, int count)
{
    return index >= 0 && index < count;
}

// Puts the child at index among the children, or last when index is out of range.
void placeAt(CompactVector<std::unique_ptr<GenElem>>& children, GenElem* child, int index)
{
    if (inRange(index, static_cast<int>(children.size())))
        children.insert(children.begin() + index, std::unique_ptr<GenElem>(child));
    else
        children.emplace_back(child);
}

// The definition a child of the type name takes. A caller that knows the
// type's id finds it by the id, without hashing the text: the id's
// definition counts when it bears that very name, as the factory enters each
// definition under its name and its id together.
GenElemDef* childDefOf(GenElemFactory& factory, int typeId, const std::wstring& name)
{
    // An id of 0 or below means the caller knows only the name. A definition whose id matches but
    // whose name differs is passed over, so the name has the last word.
    if (typeId > 0)
        if (GenElemDef* def = factory.findDefById(typeId); def && def->name() == name)
            return def;
    return factory.findDef(name);
}

// The text a parent resolves for a new child. Most field names are longer
// than a string holds in itself: the room of one is kept on the thread for
// the next child rather than allocated for every one.
struct ResolvedField {
    // The constructor takes the thread's kept string with whatever text the last child left in it,
    // so text must be assigned before it is read. If a second ResolvedField is made while one is
    // alive, it finds only the moved-from string: it still works, but has to allocate its own
    // room.
    ResolvedField() : text(std::move(kept())) {}
    ~ResolvedField() { kept() = std::move(text); }
    ResolvedField(const ResolvedField&) = delete;
    ResolvedField& operator=(const ResolvedField&) = delete;
    static std::wstring& kept()
    {
        thread_local std::wstring room;
        return room;
    }
    std::wstring text;
};

void setExistingString(GenElem& element, const std::wstring& attrName, const std::wstring& text)
{
    // An empty text means "leave the attribute as it is", so an insertion can't blank an attribute
    // that already has a value.
    if (text.empty())
        return;
    if (GenAttr* attr = element.findAttr(attrName))
        attr->setString(text);
}

// Whether the child's containerField reads field (a child without one reads
// empty), compared in place: these walks run once per child of a group, and
// a copy of the text for each was most of their time.
bool containerFieldIs(const GenElem& child, const std::wstring& field)
{
    const GenAttr* attr = child.viewContainerField();
    return attr ? attr->value().hasString(field) : field.empty();
}

} // namespace

// A child without a definition is never significant: putting it in or taking it out leaves the
// parent's modified mark alone.
bool GenElem::isSignificantChild() const
{
    return def() && def()->tracksModification();
}

// ---------------------------------------------------------------- queries

GenElem* GenElem::getChild(int index) const
{
    return inRange(index, childCount()) ? children_[index].get() : nullptr;
}

GenElem* GenElem::firstChild() const
{
    return children_.empty() ? nullptr : children_.front().get();
}

int GenElem::indexOfChild(const GenElem* child) const
{
    for (int i = 0; i < childCount(); ++i)
        if (children_[i].get() == child)
            return i;
    return -1;
}

// Finding nothing gives childCount(), not -1. That index is out of range for getChild, so
// findChildByType turns it into null without a test of its own. The searches by name and by field
// keep the same rule, while the Nth searches and findChildIndexByAttr answer -1.
int GenElem::findChildIndexByType(int typeId) const
{
    for (int i = 0; i < childCount(); ++i)
        if (children_[i]->typeId_ == typeId)
            return i;
    return childCount();
}

// Meant to continue from an earlier hit. With 5 children and the type at 1 and 4, after = 1 gives
// 4, and after = 4 gives 5, the count, which ends the walk. A negative after also gives the count,
// so the first hit has to come from findChildIndexByType.
int GenElem::findNextChildIndexByType(int typeId, int after) const
{
    const int count = childCount();
    if (after < 0 || after >= count - 1)
        return count;
    for (int i = after + 1; i < count; ++i)
        if (children_[i]->typeId_ == typeId)
            return i;
    return count;
}

GenElem* GenElem::findChildByType(int typeId) const
{
    return getChild(findChildIndexByType(typeId));
}

int GenElem::countChildrenOfType(int typeId) const
{
    int n = 0;
    for (const auto& child : children_)
        if (child->typeId_ == typeId)
            ++n;
    return n;
}

// n counts from 0 and goes down only at children of the type, because the type is tested first.
// With matches at 0 and 2 and n = 1, the match at 0 lowers n to 0 and the one at 2 is returned.
int GenElem::findNthChildIndexByType(int typeId, int n) const
{
    for (int i = 0; i < childCount(); ++i)
        if (children_[i]->typeId_ == typeId && n-- == 0)
            return i;
    return -1;
}

int GenElem::findChildIndexByName(const std::wstring& name) const
{
    for (int i = 0; i < childCount(); ++i)
        if (children_[i]->getName() == name)
            return i;
    return childCount();
}

GenElem* GenElem::findChildByName(const std::wstring& name) const
{
    return getChild(findChildIndexByName(name));
}

int GenElem::countChildrenNamed(const std::wstring& name) const
{
    int n = 0;
    for (const auto& child : children_)
        if (child->getName() == name)
            ++n;
    return n;
}

int GenElem::findChildIndexByAttr(int typeId, const std::wstring& attrName, const std::wstring& value) const
{
    // Compared in place: a search over many children copies no text.
    for (int i = 0; i < childCount(); ++i) {
        const GenElem& child = *children_[i];
        if (child.typeId_ != typeId)
            continue;
        const GenAttr* attr = child.viewAttr(attrName);
        // A child that lacks the attribute counts as having an empty value, so it is found when
        // value is empty.
        if (attr ? attr->value().hasString(value) : value.empty())
            return i;
    }
    return -1;
}

int GenElem::findChildIndexInField(const std::wstring& field) const
{
    for (int i = 0; i < childCount(); ++i)
        if (containerFieldIs(*children_[i], field))
            return i;
    return childCount();
}

int GenElem::findNextChildIndexInField(const std::wstring& field, int after) const
{
    const int count = childCount();
    if (after < 0 || after >= count - 1)
        return count;
    for (int i = after + 1; i < count; ++i)
        if (containerFieldIs(*children_[i], field))
            return i;
    return count;
}

int GenElem::findNthChildIndexInField(const std::wstring& field, int n) const
{
    for (int i = 0; i < childCount(); ++i)
        if (containerFieldIs(*children_[i], field) && n-- == 0)
            return i;
    return -1;
}

// Stricter than containerFieldIs: a child without a containerField is in no field here, not even
// the empty one. findChildInField, countChildrenInField and removeChildrenInField follow this
// rule, whereas the index searches match such a child when field is empty.
bool GenElem::childIsInField(int index, const std::wstring& field) const
{
    const GenElem* child = getChild(index);
    const GenAttr* attr = child ? child->viewContainerField() : nullptr;
    return attr && attr->value().hasString(field);
}

GenElem* GenElem::findChildInField(const std::wstring& field) const
{
    for (int i = 0; i < childCount(); ++i)
        if (childIsInField(i, field))
            return children_[i].get();
    return nullptr;
}

int GenElem::countChildrenInField(const std::wstring& field) const
{
    int n = 0;
    for (int i = 0; i < childCount(); ++i)
        if (childIsInField(i, field))
            ++n;
    return n;
}

// ---------------------------------------------------------------- creation and insertion

GenElem* GenElem::newChildElement(int typeId, const std::wstring& name)
{
    // With no containerField passed, makeChild never reports an inserted text, and the child keeps
    // the field resolved through the definitions.
    const std::wstring* unused = nullptr;
    return makeChild(typeId, name, nullptr, unused);
}

// Returns a child that has its parent but is not yet among the children: the caller owns it until
// it is placed. Without a definition or factory on this element, any name gives a plain element.
// With them, an unknown name gives a plain element only if the definition accepts unknown
// children, and null otherwise. inserted may point at containerField itself, so the caller's
// string has to outlive its use.
GenElem* GenElem::makeChild(int typeId, const std::wstring& name, const std::wstring* containerField,
                            const std::wstring*& inserted)
{
    inserted = nullptr;
    GenElem* child = nullptr;
    if (def() && def()->factory()) {
        GenElemDef* childDef = childDefOf(*def()->factory(), typeId, name);
        if (childDef) {
            // The container field is looked up by type id, so a child asked for by name alone
            // takes the id from its definition first.
            if (typeId == 0)
                typeId = childDef->typeId();
            ResolvedField field;
            field.text = qwk::kNoFieldText;
            // False means that no node field here takes this type and that unknown children are
            // not accepted either, so no child is made. If they are accepted, the call succeeds
            // with an empty text and no field is set below.
            if (!def()->resolveContainerField(*this, typeId, field.text))
                return nullptr;
            child = childDef->newElement(this);
            if (!child)
                return nullptr;
            // The insertion sets its own text on a child that has the
            // attribute; set here as well, the field would be set twice.
            // While a history is kept the resolved one is set first as
            // ever, so the recorded change starts from it.
            if (containerField && child->viewContainerField())
                inserted = insertedField(*child, *containerField);
            // The first setting is left out only when neither a history nor a listener on the
            // child could take note of it.
            const bool replaced = inserted && !recording() && child->listeners_.empty();
            if (!field.text.empty() && !replaced)
                child->setContainerField(field.text);
        } else if (def()->acceptsUnknownChildren()) {
            child = new GenElem(typeId, name, nullptr);
        } else {
            return nullptr;
        }
    } else {
        child = new GenElem(typeId, name, nullptr);
    }
    child->parent_ = this;
    if (undoMan_)
        child->setUndoMan(undoMan_);
    return child;
}

// Places the child without an event, a history record or a modified mark. Callers that need these
// follow up with completeChildInsert, as addCopyOf does once the copy is filled.
GenElem* GenElem::createChild(int typeId, const std::wstring& name)
{
    GenElem* child = newChildElement(typeId, name);
    if (child)
        children_.emplace_back(child);
    return child;
}

GenElem* GenElem::createChildAt(int typeId, const std::wstring& name, int index)
{
    GenElem* child = newChildElement(typeId, name);
    if (!child)
        return nullptr;
    placeAt(children_, child, index);
    return child;
}

// Takes ownership of child, which must not belong to another list at that moment. No event is sent
// from here: attachNewChild adds that.
void GenElem::attachChild(GenElem* child, int index)
{
    child->parent_ = this;
    placeAt(children_, child, index);
    if (child->isSignificantChild())
        setModified(true);
}

// Null means that the child's field is to be left alone. A given containerField is returned as it
// is, without checking it against the definitions. The result points into the definition or at the
// argument, so it is valid only as long as they are.
const std::wstring* GenElem::insertedField(const GenElem& child, const std::wstring& containerField) const
{
    // An empty containerField is resolved through the definitions.
    const GenAttrDef* resolved = nullptr;
    if (containerField.empty() && child.def() && def())
        resolved = def()->findNodeFieldFor(*child.def());
    const std::wstring& text = resolved ? resolved->name() : containerField;
    return text.empty() ? nullptr : &text;
}

void GenElem::setInsertedTexts(GenElem& child, const std::wstring& containerField, const std::wstring& DEF,
                               const std::wstring& nameAttr, const std::wstring& nodeType)
{
    // The attributes are set only where the child has them.
    if (child.viewContainerField())
        if (const std::wstring* text = insertedField(child, containerField))
            child.setContainerField(*text);
    setExistingString(child, kDefAttr, DEF);
    setExistingString(child, kNameAttr, nameAttr);
    setExistingString(child, kNodeTypeAttr, nodeType);
}

GenElem* GenElem::completeChildInsert(GenElem* child, int index, const std::wstring& containerField,
                                      const std::wstring& DEF, const std::wstring& nameAttr,
                                      const std::wstring& nodeType)
{
    // The child must already be among the children. Its texts are set before the event goes out,
    // so listeners find them in place, and the insertion is recorded before the event, so changes
    // that a listener makes and records come after it in the history.
    child->setUndoMan(undoMan_);
    setInsertedTexts(*child, containerField, DEF, nameAttr, nodeType);
    const bool significant = child->isSignificantChild();
    if (recording())
        undoMan_->recordChildOp(4, this, index, child, significant);
    notifyChild(GenEvent::kChildInserted, this, index, child);
    if (significant)
        setModified(true);
    return child;
}

GenElem* GenElem::attachNewChild(GenElem* child, int index, const std::wstring& containerField,
                                 const std::wstring& DEF, const std::wstring& nameAttr,
                                 const std::wstring& nodeType)
{
    // For a child the caller made itself, null included, so a failed creation can be passed
    // straight in. Unlike completeChildInsert, no child operation is recorded here.
    if (!child)
        return nullptr;
    attachChild(child, index);
    child->setUndoMan(undoMan_);
    setInsertedTexts(*child, containerField, DEF, nameAttr, nodeType);
    notifyChild(GenEvent::kChildInserted, this, index, child);
    if (child->isSignificantChild())
        setModified(true);
    return child;
}

GenElem* GenElem::addChild(int typeId, const std::wstring& name, int index,
                           const std::wstring& containerField, const std::wstring& DEF,
                           const std::wstring& nameAttr, const std::wstring& nodeType)
{
    const std::wstring* inserted = nullptr;
    GenElem* child = makeChild(typeId, name, &containerField, inserted);
    if (!child)
        return nullptr;
    placeAt(children_, child, index);
    // The field the insertion sets is known already: given as it is, it is
    // not resolved a second time.
    return completeChildInsert(child, index, inserted ? *inserted : containerField, DEF, nameAttr, nodeType);
}

GenElem* GenElem::appendChild(int typeId, const std::wstring& name, const std::wstring& containerField,
                              const std::wstring& DEF, const std::wstring& nameAttr,
                              const std::wstring& nodeType)
{
    // The count is read before the insertion. With 3 children the index is 3, which placeAt finds
    // out of range and so appends, and 3 is then the child's real index in the record and the
    // event.
    return addChild(typeId, name, childCount(), containerField, DEF, nameAttr, nodeType);
}

GenElem* GenElem::appendChildInField(const std::wstring& field, int typeId, const std::wstring& name)
{
    return addChild(typeId, name, childCount(), field, L"", L"", L"");
}

GenElem* GenElem::insertChildInField(const std::wstring& field, int index, int typeId,
                                     const std::wstring& name)
{
    if (name.empty())
        return nullptr;
    return addChild(typeId, name, index, field, L"", L"", L"");
}

// ---------------------------------------------------------------- copies

void GenElem::copyFrom(const GenElem& src, GenElem* parent, bool keepUndoMan)
{
    parent_ = parent;
    // Dropped before anything is copied, so the children made below get no undo manager either.
    if (!keepUndoMan)
        undoMan_ = nullptr;
    // This destroys the present children, so it has to come before the loop, and src must not be
    // this element or lie anywhere below it.
    copyOwnPartsFrom(src);
    for (const auto& c : src.children_) {
        // The copy is made from the source child's own definition, without asking this element's
        // definition whether it accepts such a child. The structure therefore arrives complete,
        // unlike in assignContent, where children are created anew through makeChild and may be
        // refused.
        GenElem* copy =
            c->def() ? c->def()->newElement(this) : new GenElem(c->typeId_, c->getName(), nullptr);
        copy->parent_ = this;
        children_.emplace_back(copy);
        if (undoMan_)
            copy->setUndoMan(undoMan_);
        copy->copyFrom(*c, this, keepUndoMan);
    }
}

void GenElem::moveContentFrom(GenElem& src)
{
    // Moving from itself would destroy the children before they could be handed over.
    if (&src == this)
        return;
    copyOwnPartsFrom(src);
    // The children change owner without being copied, so pointers to them stay valid. This must
    // follow copyOwnPartsFrom, which empties children_. The loop below then corrects the parent
    // and undo manager, which still belong to src.
    children_ = std::move(src.children_);
    src.children_.clear();
    for (const auto& child : children_) {
        child->parent_ = this;
        child->setUndoMan(undoMan_);
    }
}

void GenElem::copyOwnPartsFrom(const GenElem& src)
{
    modified_ = src.modified_;
    typeId_ = src.typeId_;
    tag_.set(src.getName(), src.def());
    // The old children are moved out first, so that anything run by their destruction sees an
    // empty list rather than one with half its elements gone.
    CompactVector<std::unique_ptr<GenElem>> doomed = std::move(children_);
    children_.clear();
    for (auto& child : doomed)
        child.reset();
    deleteAttrs();
    // Slots src borrows from the definition are borrowed by the copy too:
    // they show defaults only, so there is nothing of their own to copy.
    if (const AttrSlots::Block* borrowed = src.attrs_.borrowedBlock()) {
        attrs_ = AttrSlots::borrowing(*borrowed);
        // Significant slots mark the copy as modified even when src itself was not.
        for (const GenAttrSlot& slot : viewSlots())
            if (slot.view().isSignificant())
                setModified(true);
        return;
    }
    for (const GenAttrSlot& slot : src.viewSlots()) {
        // An untouched or shared value stays so in the copy: same value, no object.
        if (!slot.isMade()) {
            placeSlot(slot.unmadeCopy());
            if (slot.view().isSignificant())
                setModified(true);
            continue;
        }
        const GenAttr& s = *slot.made();
        GenAttr* attr = insertAttrCopy(s);
        // The type is changed first, so that the value is assigned to an attribute of the source's
        // type.
        attr->changeType(s.type());
        setAttrValue(*attr, s.value());
        attr->setAccess(s.access());
    }
}

// Rebuilds the content by the ordinary insertion path: defaults first, then the source's
// attributes, then children through createChild, with an event for each. copyFrom, by contrast,
// copies the children silently.
void GenElem::assignContent(const GenElem& src, GenElem* parent, bool keepUndoMan)
{
    parent_ = parent;
    modified_ = src.modified_;
    typeId_ = src.typeId_;
    tag_.set(src.getName(), src.def());
    if (!keepUndoMan)
        undoMan_ = nullptr;
    clearChildren();
    deleteAttrs();
    createDefaultAttrs();
    copyAttrsFrom(src);
    // appendCopiesOfChildren only adds, so the list must be empty at this point.
    clearChildren();
    appendCopiesOfChildren(&src);
}

GenElem* GenElem::addCopyOf(const GenElem* src, int index, const std::wstring& containerField,
                            const std::wstring& DEF, const std::wstring& nameAttr,
                            const std::wstring& nodeType)
{
    if (!src)
        return nullptr;
    GenElem* copy = inRange(index, childCount()) ? createChildAt(src->typeId_, src->getName(), index)
                                                 : createChild(src->typeId_, src->getName());
    if (!copy)
        return nullptr;
    // The copy is filled before completeChildInsert, so listeners hear of it with its whole
    // subtree in place. The order also matters for the texts: copyFrom brings src's
    // containerField, and the one meant for this parent has to be set over it.
    copy->copyFrom(*src, this, true);
    return completeChildInsert(copy, index, containerField, DEF, nameAttr, nodeType);
}

GenElem* GenElem::appendCopy(const GenElem* src)
{
    if (!src)
        return nullptr;
    // With an empty containerField, the definitions choose the field that suits the copy under
    // this parent. If they find none, the text copied from src stays.
    return addCopyOf(src, childCount(), L"", src->getDEF(), src->getNameAttr(), src->getNodeType());
}

GenElem* GenElem::insertCopyAt(int index, const GenElem* src)
{
    if (!src)
        return nullptr;
    return addCopyOf(src, index, L"", src->getDEF(), src->getNameAttr(), src->getNodeType());
}

GenElem* GenElem::replaceChildWithCopy(int index, const GenElem* src)
{
    if (!src || index == childCount())
        return nullptr;
    // src must not be the child at index or lie below it, as the removal may delete it before it
    // is copied. Replacing the last of 3 children works through the append: after the removal the
    // count is 2, so index 2 is out of range and the copy goes last, at 2 again.
    removeChildAt(index);
    return addCopyOf(src, index, L"", src->getDEF(), src->getNameAttr(), src->getNodeType());
}

GenElem* GenElem::appendCopyInField(const std::wstring& field, const GenElem* src)
{
    if (!src)
        return nullptr;
    return addCopyOf(src, childCount(), field, src->getDEF(), src->getNameAttr(), src->getNodeType());
}

GenElem* GenElem::insertCopyInField(const std::wstring& field, int index, const GenElem* src)
{
    if (!src)
        return nullptr;
    return addCopyOf(src, index, field, src->getDEF(), src->getNameAttr(), src->getNodeType());
}

bool GenElem::appendCopiesOfType(int typeId, const GenElem* src)
{
    if (!src)
        return true;
    // src must be another element: the count is read anew each round, so copies appended to src
    // itself would be copied in their turn. The same holds for appendCopiesOfChildren.
    for (int i = 0; i < src->childCount(); ++i)
        if (src->children_[i]->typeId_ == typeId)
            appendCopy(src->children_[i].get());
    return true;
}

void GenElem::appendCopiesOfChildren(const GenElem* src)
{
    if (!src)
        return;
    for (int i = 0; i < src->childCount(); ++i) {
        const GenElem* c = src->children_[i].get();
        GenElem* copy = createChild(c->typeId_, c->getName());
        // A child that this element's definition refuses is left out, and the others are still
        // copied.
        if (!copy)
            continue;
        // Here the insertion is announced before the child has its content. Its own children
        // follow in assignContent, each with its own event.
        completeChildInsert(copy, indexOfChild(copy), c->getContainerField(), c->getDEF(), c->getNameAttr(),
                            c->getNodeType());
        copy->assignContent(*c, this, true);
    }
}

void GenElem::replaceChildrenWithCopies(const GenElem* src)
{
    clearChildren();
    appendCopiesOfChildren(src);
}

// ---------------------------------------------------------------- removal

bool GenElem::removeChildAt(int index)
{
    GenElem* child = getChild(index);
    if (!child)
        return false;
    // Listeners hear of the removal while the child is still in its place with its content, so
    // index and child agree for them.
    notifyChild(GenEvent::kChildRemoved, this, index, child);
    child->releaseListeners();
    child->setUndoMan(nullptr);
    const bool significant = child->isSignificantChild();
    if (significant)
        setModified(true);
    if (recording())
        undoMan_->recordChildOp(5, this, index, child, significant); // keeps the child
    else
        deleteChildAt(index);
    return true;
}

bool GenElem::removeChild(GenElem* child)
{
    // After a removal the next child moves to i, so i stays where it is: with matches at 1 and 2,
    // removing 1 brings the second match to 1. The loop relies on removeChildAt having shortened
    // the list whenever it returns true. The result is true even if nothing matched.
    for (int i = 0; i < childCount();) {
        if (children_[i].get() == child && removeChildAt(i))
            continue;
        ++i;
    }
    return true;
}

bool GenElem::removeChildrenOfType(int typeId)
{
    for (int i = 0; i < childCount();) {
        if (children_[i]->typeId_ == typeId && removeChildAt(i))
            continue;
        ++i;
    }
    return true;
}

bool GenElem::removeChildrenInField(const std::wstring& field)
{
    for (int i = 0; i < childCount();) {
        if (childIsInField(i, field) && removeChildAt(i))
            continue;
        ++i;
    }
    return true;
}

// The index must be in range. The child leaves the list before it is destroyed, so events sent by
// its destruction never meet an empty slot in children_.
void GenElem::destroyChild(int index)
{
    std::unique_ptr<GenElem> doomed = std::move(children_[index]);
    children_.erase(children_.begin() + index);
    doomed.reset();
}

bool GenElem::deleteChildAt(int index)
{
    if (!inRange(index, childCount()))
        return false;
    destroyChild(index);
    return true;
}

// Hands ownership to the caller. No removal event is sent and the child keeps its undo manager:
// detachChildAt sees to both before it calls this.
GenElem* GenElem::takeChildAt(int index)
{
    if (!inRange(index, childCount()))
        return nullptr;
    GenElem* child = children_[index].get();
    child->releaseListeners();
    child->parent_ = nullptr;
    const int at = indexOfChild(child); // a listener may have moved it
    if (at < 0)
        return nullptr;
    // Ownership is given up before the erase, which would otherwise delete the child being
    // returned.
    children_[at].release();
    children_.erase(children_.begin() + at);
    if (child->isSignificantChild())
        setModified(true);
    return child;
}

GenElem* GenElem::detachChildAt(int index)
{
    GenElem* child = getChild(index);
    if (!child)
        return nullptr;
    notifyChild(GenEvent::kChildRemoved, this, index, child);
    child->releaseListeners();
    child->setUndoMan(nullptr);
    return takeChildAt(index); // which marks this element when the child is significant
}

void GenElem::deleteChildren()
{
    if (!listeners_.empty()) // notify is out of line: an unheard element makes no call
        notify(GenEvent::kChildrenCleared, this);
    // Works from the bottom up: each child drops its own children before it is destroyed itself.
    for (const auto& child : children_)
        // A childless child that nobody hears and that keeps no history
        // would announce to no one and clear nothing: most children of a
        // closing scene are such leaves, and their call is skipped.
        if (!child->children_.empty() || !child->listeners_.empty() || child->undoMan_)
            child->deleteChildren();
    // The records refer to elements that are about to be destroyed, so the history must not
    // outlive them.
    if (undoMan_) // clearUndoHistory without its call
        undoMan_->clearHistory();
    CompactVector<std::unique_ptr<GenElem>> doomed = std::move(children_);
    children_.clear();
    for (auto& child : doomed)
        child.reset(); // each sends its own events 8 and 7
}

// Marks the whole subtree, so that clearChildren on any element in it no longer marks that element
// as modified.
void GenElem::beginDiscarding()
{
    discarding_ = true;
    for (const auto& child : children_) {
        if (child->children_.empty())
            child->discarding_ = true; // a leaf is marked without a call
        else
            child->beginDiscarding();
    }
}

void GenElem::clearChildren()
{
    deleteChildren();
    clearUndoHistory();
    // Goes by this element's own definition and not by the children removed, so clearing an
    // element that had none marks it too.
    if (!discarding_ && def() && def()->tracksModification())
        setModified(true);
}

// ---------------------------------------------------------------- exchange

bool GenElem::swapChildren(int index, GenElem* other, int otherIndex)
{
    if (!other || !inRange(index, childCount()) || !inRange(otherIndex, other->childCount()))
        return false;
    if (other == this && index == otherIndex)
        return true;
    // Exchanges the owning pointers, so neither child is destroyed or copied. Only the parents
    // need correcting. There is no event and no record: swapChild adds them.
    std::swap(children_[index], other->children_[otherIndex]);
    children_[index]->parent_ = this;
    other->children_[otherIndex]->parent_ = other;
    return true;
}

bool GenElem::swapChild(int index, GenElem* other, int otherIndex)
{
    // The same tests as in swapChildren, made here first so that a refused exchange leaves no
    // record and sends no event. Swapping a child with itself succeeds without either.
    if (!other || !inRange(index, childCount()) || !inRange(otherIndex, other->childCount()))
        return false;
    if (other == this && index == otherIndex)
        return true;
    if (recording())
        undoMan_->recordSwapOp(6, this, other, index, otherIndex, true);
    swapChildren(index, other, otherIndex);
    notifySwap(GenEvent::kChildrenSwapped, this, other, index, otherIndex);
    return true;
}

bool GenElem::swapWith(GenElem* otherElement)
{
    if (!otherElement || !parent_ || !otherElement->parent_)
        return false;
    // An element that has a parent but is not in its list gives -1, which swapChild refuses.
    // Neither element may lie inside the other, or the exchange would leave an element owning
    // itself.
    return parent_->swapChild(parent_->indexOfChild(this), otherElement->parent_,
                              otherElement->parent_->indexOfChild(otherElement));
}

} // namespace qwk
