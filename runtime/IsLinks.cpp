/*
 * Links interface fields to fields of body nodes. Each link is one index across three parallel
 * lists, and attachInstance turns the links present at that moment into listeners on both fields,
 * so links must be added first. From then on an event on either field assigns the value to its
 * partner and sends that on with the same event.
 */
#include "runtime/IsLinks.h"

#include "docmodel/GenElem.h"
#include "runtime/PField.h"
#include "runtime/PFieldList.h"
#include "runtime/PNode.h"

namespace vrml {

IsFieldListener::IsFieldListener(PField* iface, PNode* node, PField* body)
    : interfaceField(iface), bodyNode(node), bodyField(body)
{
}

void IsFieldListener::fieldChanged(FieldEvent& event)
{
    // The top of the visited chain is the field being sent now; the event's source may lie further
    // back in the cascade and serves only when the chain is empty.
    PField* sending = event.visitedCount() > 0 ? event.topField() : event.source;
    PField* from = nullptr;
    PField* to = nullptr;
    if (sending == bodyField) {
        from = bodyField;
        to = interfaceField;
    } else if (sending == interfaceField) {
        from = interfaceField;
        to = bodyField;
    } else {
        return;
    }
    // A type mismatch or an unchanged SFNode ends the relay here. Other values report true even
    // when equal, so this test does not stop a repeat.
    if (to->value().assign(from->value()))
        to->sendEvent(&event);
}

IsFieldListenerList::~IsFieldListenerList()
{
    clear();
}

void IsFieldListenerList::add(IsFieldListener* listener)
{
    listener->interfaceField->addListener(listener);
    listener->bodyField->addListener(listener);
    listeners_.push_back(listener);
}

void IsFieldListenerList::clear()
{
    // The list is emptied first, so it names no listener that is being deleted. Each one leaves
    // both fields before its deletion, or they would keep a dangling pointer.
    std::vector<IsFieldListener*> old;
    old.swap(listeners_);
    for (IsFieldListener* l : old) {
        l->interfaceField->removeListener(l);
        l->bodyField->removeListener(l);
        delete l;
    }
}

IsLinks::IsLinks(PScope* scope, PFieldList* interfaceFields, bool ownTable)
    : scope_(scope), interfaceFields_(interfaceFields)
{
    // An own table takes the place of the one passed in.
    if (ownTable) {
        ownTable_ = std::make_unique<PFieldList>();
        interfaceFields_ = ownTable_.get();
    }
}

IsLinks::~IsLinks()
{
    clear();
}

void IsLinks::addLink(const std::wstring& interfaceName, PNode* bodyNode, const std::wstring& bodyField)
{
    // The three lists must grow together, since every lookup uses one index for all of them.
    names_.push_back(interfaceName);
    bodyNodes_.add(bodyNode);
    bodyFields_.push_back(bodyField);
}

void IsLinks::attachInstance(PNode* instance)
{
    if (!instance)
        return;
    for (size_t i = 0; i < names_.size(); ++i) {
        PField* iface = instance->getField(names_[i]);
        PNode* body = bodyNodes_.at(static_cast<int>(i));
        PField* bodyField = body ? body->getField(bodyFields_[i]) : nullptr;
        // A link with either field missing gets no listener, so listenerCount can be lower than
        // linkCount.
        if (iface && bodyField)
            listeners_.add(new IsFieldListener(iface, body, bodyField));
    }
}

void IsLinks::fieldChanged(const std::wstring& name, bool flag2, bool flag1)
{
    // Only the asked name is stripped here, and stored names are compared as they stand;
    // findLinkedNode strips both.
    const std::wstring base = qwk::stripEventAffixes(name);
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] != base)
            continue;
        PNode* body = bodyNodes_.at(static_cast<int>(i));
        if (!body)
            continue;
        if (PField* field = body->getField(bodyFields_[i]))
            body->fieldChanged(field, bodyFields_[i], flag2, flag1);
    }
}

bool IsLinks::assignInterfaceValue(const std::wstring& name, const qwk::GenValue& value)
{
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] != name)
            continue;
        PNode* body = bodyNodes_.at(static_cast<int>(i));
        PField* field = body ? body->getField(bodyFields_[i]) : nullptr;
        if (field && field->value().assign(value))
            field->sendEvent(nullptr);
        // True means a link of that name exists, even if its body field is missing or refused the
        // value. Later links of the same name are not tried.
        return true;
    }
    return false;
}

PNode* IsLinks::findLinkedNode(const std::wstring& name, std::wstring& bodyField) const
{
    const std::wstring base = qwk::stripEventAffixes(name);
    for (size_t i = 0; i < names_.size(); ++i) {
        if (qwk::stripEventAffixes(names_[i]) == base) {
            // Written only on a match; otherwise the caller's string keeps its content.
            bodyField = bodyFields_[i];
            return bodyNodes_.at(static_cast<int>(i));
        }
    }
    return nullptr;
}

void IsLinks::clear()
{
    // Listeners go first: they hold plain pointers to fields of the body nodes, which the list
    // lets go of next.
    listeners_.clear();
    bodyNodes_.clearList();
    names_.clear();
    bodyFields_.clear();
    // A table passed in by the caller is left as it is.
    if (ownTable_)
        ownTable_->clear();
}

} // namespace vrml
