/*
 * Works out the runtime nodes a document field implies and stores them only when they differ from
 * what the runtime field holds. followNodeFields finds the bridged scope or node of an edited
 * element and hands each pair of runtime and document field to followNodeField. That one maps
 * child elements to nodes through their bridge listeners and reports a change, on which
 * followNodeFields sends the field.
 */
#include "runtime/BridgeFieldSync.h"

#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "runtime/OvrBridge.h"
#include "runtime/PField.h"
#include "runtime/PFieldList.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

#include <unordered_set>
#include <vector>

namespace vrml {

namespace {

bool isFieldHolder(const qwk::GenElem* element)
{
    return element && (element->getName() == L"fieldValue" || element->getName() == L"field");
}

} // namespace

PNode* bridgedNode(const qwk::GenElem* element)
{
    auto* bridge = dynamic_cast<OvrNode*>(G3dBase::findListenerByName(element, L"OvrNode"));
    return bridge ? bridge->node() : nullptr;
}

bool followNodeField(PField* field, const G3dField& docField, const qwk::GenElem* leaving, bool onlyAdding)
{
    if (!field || docField.isNull())
        return false;
    PNodeList wanted;
    std::unordered_set<const PNode*> seen;
    const int end = docField.endIndex();
    for (int i = docField.firstNodeIndex(); i != end; i = docField.nextNodeIndex(i)) {
        const qwk::GenElem* element = docField.childAt(i);
        PNode* node = element == leaving ? nullptr : bridgedNode(element);
        // Elements without a bridge are skipped, and a node met twice keeps its first place: A, B,
        // A gives A, B.
        if (!node || seen.count(node) != 0)
            continue;
        seen.insert(node);
        wanted.add(node);
        // A fresh build takes an SFNode field's first node element only.
        if (field->type() == qwk::kTypeSFNode)
            break;
    }
    FieldValue& value = field->value();
    if (field->type() == qwk::kTypeSFNode) {
        // A held node blocks the change even when it is the wanted one, since a single slot has no
        // room to add.
        if (onlyAdding && value.sfNode())
            return false;
        return value.setSFNode(wanted.count() > 0 ? wanted.at(0) : nullptr, false);
    }
    const PNodeList* held = value.mfNode();
    // The comparison includes order, so a mere reordering counts as a change.
    if (!held || held->items() == wanted.items())
        return false;
    // Held A, B with wanted A, C, B goes through; wanted A, C would lose B, so the old list stays.
    if (onlyAdding)
        for (const PNode* n : held->items())
            if (seen.count(n) == 0)
                return false;
    value.setMFNode(&wanted);
    return true;
}

void followNodeFields(qwk::GenElem* holder, bool onlyAdding)
{
    if (isFieldHolder(holder))
        holder = holder->parent();
    if (!holder)
        return;
    if (G3dBase::isScope(holder)) {
        auto* scene = dynamic_cast<OvrScene*>(G3dBase::findListenerByName(holder, L"OvrScene"));
        PScope* scope = scene ? scene->scope() : nullptr;
        if (!scope)
            return;
        if (followNodeField(scope->rootField(), G3dField(holder), nullptr, onlyAdding)) {
            scope->rootField()->sendEvent(nullptr);
            if (PWorld* world = scope->findWorld())
                world->changed = true;
        }
        return;
    }
    PNode* node = bridgedNode(holder);
    if (!node)
        return;
    // Gathered first, so that the walk over the field table is finished before any event is sent.
    std::vector<PField*> fields;
    for (auto it = node->fields().begin(); !it.atEnd(); it.next())
        if (it.value()->type() == qwk::kTypeSFNode || it.value()->type() == qwk::kTypeMFNode)
            fields.push_back(it.value());
    for (PField* field : fields) {
        const G3dField docField = G3dBase::findField(holder, field->name());
        // A document field of another type must not be read for nodes, as finding none could empty
        // the runtime field.
        if (docField.type() != qwk::kTypeSFNode && docField.type() != qwk::kTypeMFNode)
            continue;
        if (followNodeField(field, docField, nullptr, onlyAdding))
            field->sendEvent(nullptr);
    }
}

bool isLastNodeOfField(const qwk::GenElem* child)
{
    const qwk::GenElem* parent = child ? child->parent() : nullptr;
    if (!parent)
        return true;
    // Node children of a scope share its root field, so any later one counts there; elsewhere a
    // later child of another container field does not.
    const bool scope = G3dBase::isScope(parent);
    const std::wstring field = G3dBase::containerField(child);
    for (int i = parent->indexOfChild(child) + 1; i < parent->childCount(); ++i) {
        const qwk::GenElem* next = parent->getChild(i);
        if (G3dBase::isNodeChild(next) && (scope || G3dBase::containerField(next) == field))
            return false;
    }
    return true;
}

} // namespace vrml
