/*
 * Turns add and remove events into edits of a node list field, one node at a time, and passes
 * other events to the owner's default handling.
 */
#include "noderuntime/NodeListEvents.h"

#include "docmodel/GenElem.h"
#include "runtime/FieldValue.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

#include <vector>

namespace vrml {

void editNodeList(PField* target, const qwk::GenValue& value, bool add)
{
    const PNodeList* list = FieldValue::getMFNode(value);
    if (!list || !target)
        return;
    // A copy: the value may be the target field's own list.
    const std::vector<PNode*> nodes = list->items();
    for (PNode* node : nodes) {
        if (add)
            target->addNode(node, nullptr);
        else
            target->removeNode(node, nullptr);
    }
}

void editNodeListOrAssign(PNode* owner, PField* target, const wchar_t* addName, const wchar_t* removeName,
                          const std::wstring& eventName, const qwk::GenValue& value, FieldEvent* event)
{
    const std::wstring base = qwk::stripEventAffixes(eventName);
    const bool add = base == addName;
    // Past this test the name is known to be one of the two, so add alone tells editNodeList which
    // edit to make. Other events go on under their full eventName, not the stripped one.
    if (!add && base != removeName) {
        if (owner)
            owner->setFieldFromEvent(eventName, value, event);
        return;
    }
    editNodeList(target, value, add);
}

} // namespace vrml
