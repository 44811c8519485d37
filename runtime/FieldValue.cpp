/*
 * Stores a field's value and, for node types, keeps the references, parent links and per-node
 * entry counts in step. Assignment goes by type: SFNode to setSFNode, MFNode to setMFNode, the
 * rest to the base class. Attaching links a node to the field's owner, then tells the nearest full
 * scope. A field without an owner is a root list, whose entries are also counted on the nodes
 * themselves.
 */
#include "runtime/FieldValue.h"

#include "runtime/FullPScope.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

#include <algorithm>

namespace vrml {

FieldValue::FieldValue(int type, PField* field) : qwk::GenValue(type, FieldValueTag{}), field_(field)
{
    // The list pointer shares its storage with node_, so readers must check the type first, as
    // sfNode() and entries() do.
    if (type == qwk::kTypeMFNode)
        nodes_ = new NodeEntries();
}

FieldValue::~FieldValue()
{
    // The pointer is cleared before the release, so code that runs during unref finds no node
    // here.
    if (PNode* old = sfNode()) {
        node_ = nullptr;
        old->unref();
    }
    if (NodeEntries* held = entries()) {
        clearList();
        nodes_ = nullptr;
        delete held;
    }
}

PNode* FieldValue::getSFNode(const qwk::GenValue& value)
{
    const FieldValue* fv = of(&value);
    return fv ? fv->sfNode() : nullptr;
}

const PNodeList* FieldValue::getMFNode(const qwk::GenValue& value)
{
    const FieldValue* fv = of(&value);
    return fv ? fv->mfNode() : nullptr;
}

bool FieldValue::isRootList() const
{
    return field_ && !field_->owner();
}

bool FieldValue::canAdd(PNode* node) const
{
    if (!node || !entries() || holds(node))
        return false;
    // If A holds B, adding A to a field of B is refused, because the owner B is a descendant of A.
    // Nodes without a scope skip this test.
    if (node->scope() && field_ && field_->owner() && field_->owner()->isSelfOrDescendantOf(node))
        return false;
    return true;
}

void FieldValue::attachChild(PNode* node)
{
    if (!field_ || !node)
        return;
    PNode* owner = field_->owner();
    // The link is made before the notification. For a root field the owner is null, and a node
    // without a scope gets the link only.
    node->addParent(owner);
    if (node->scope())
        if (FullPScope* full = node->scope()->nearestFullScope())
            full->notifyNodeAdded(node, owner);
}

void FieldValue::detachChild(PNode* node)
{
    if (!field_ || !node)
        return;
    node->removeParent(field_->owner());
}

bool FieldValue::setSFNode(PNode* node, bool raw)
{
    // Setting the node already held counts as no change, so assign reports false and nothing is
    // detached or attached.
    if (type() != qwk::kTypeSFNode || node == node_)
        return false;
    PNode* owner = field_ ? field_->owner() : nullptr;
    if (PNode* old = node_) {
        if (!raw)
            detachChild(old);
        else if (field_)
            old->dropParentLink(owner);
        node_ = nullptr;
        old->unref();
    }
    node_ = node;
    if (node) {
        node->addRef();
        if (!raw)
            attachChild(node);
        else if (field_)
            node->addParent(owner);
    }
    return true;
}

void FieldValue::appendNode(PNode* node)
{
    if (!entries() || !node)
        return;
    nodes_->list.add(node);
    ++nodes_->entries[node];
    if (isRootList())
        node->changeRootEntries(1);
}

void FieldValue::removeAll(const std::vector<PNode*>& sortedDoomed)
{
    for (PNode* node : sortedDoomed) {
        auto it = nodes_->entries.find(node);
        // For a root list, setMFNode has already erased these entries and settled the nodes'
        // counts; skipping them avoids subtracting twice. The list itself is still cut below.
        if (it == nodes_->entries.end())
            continue;
        if (isRootList())
            node->changeRootEntries(-it->second);
        nodes_->entries.erase(it);
    }
    nodes_->list.removeAllIn(sortedDoomed);
}

void FieldValue::clearList()
{
    // The entry counts are the only record of what each node is owed, so they are given back
    // before the map is cleared.
    if (isRootList())
        for (auto& [node, count] : nodes_->entries)
            node->changeRootEntries(-count);
    nodes_->entries.clear();
    nodes_->list.clearList();
}

bool FieldValue::setMFNode(const PNodeList* newList)
{
    if (type() != qwk::kTypeMFNode)
        return false;
    const bool newEmpty = !newList || newList->count() == 0;
    if (newEmpty && nodes_->list.count() == 0)
        return true;

    // Classified by stamps on the nodes, before any detaching can run
    // other classifications: no temporary sets.
    const uint64_t incoming = PNode::nextWalkMark();
    if (newList)
        for (PNode* n : newList->items())
            if (n)
                n->walkMark = incoming;
    PNodeList added;
    PNodeList removed;
    if (newList)
        for (PNode* n : newList->items())
            if (n && !holds(n))
                added.add(n);
    // A second mark lets a leaving node be listed once however often it is held. Held [A, A, B]
    // against new [B, C]: B and C carry the incoming mark, C is added, and the second A is skipped
    // because the first pass stamped it.
    const uint64_t leaving = PNode::nextWalkMark();
    for (PNode* n : nodes_->list.items()) {
        if (n && n->walkMark != incoming && n->walkMark != leaving) {
            n->walkMark = leaving;
            removed.add(n);
        }
    }
    // An emptying that nothing interrupts releases the whole list in its
    // order, as removeAll would: no sorted copy for it.
    std::vector<PNode*> before;
    if (newEmpty)
        before = nodes_->list.items();

    PNode* owner = field_ ? field_->owner() : nullptr;
    if (isRootList()) {
        // Root entries are dropped before detaching, so the node's use count
        // no longer holds them when it decides whether it leaves the scene.
        for (PNode* n : removed.items()) {
            // The count is read before the entry goes, since leaveRootList needs to know how many
            // root entries the node loses.
            auto it = nodes_->entries.find(n);
            const int entries = it->second;
            nodes_->entries.erase(it);
            n->leaveRootList(entries);
        }
    } else if (field_) {
        for (PNode* n : removed.items())
            detachChild(n);
    }
    // Detaching can run other code, so the list is compared with the snapshot. If it is unchanged,
    // everything goes at once; otherwise only the nodes classified as removed are taken out.
    if (newEmpty && nodes_->list.items() == before) {
        nodes_->entries.clear();
        nodes_->list.clearList();
    } else if (!removed.items().empty()) {
        std::vector<PNode*> removedSorted = removed.items();
        std::sort(removedSorted.begin(), removedSorted.end());
        removeAll(removedSorted);
    }
    // A null list ends empty even if the removal above left entries behind.
    if (!newList) {
        clearList();
        return true;
    }
    for (PNode* n : added.items()) {
        // A node the new list names twice stands twice in added; the second is refused here
        // because the first is held by now.
        if (!canAdd(n))
            continue;
        appendNode(n);
        if (field_) {
            n->addParent(owner);
            if (n->scope())
                if (FullPScope* full = n->scope()->nearestFullScope())
                    full->notifyNodeAdded(n, owner);
        }
    }
    // Newcomers were appended at the end. Held [A, B] with new [C, A] is [A, C] at this point and
    // becomes [C, A].
    takeOrderOf(*newList);
    return true;
}

void FieldValue::takeOrderOf(const PNodeList& wanted)
{
    // Mostly the list is in order already: each entry comes up in turn in
    // the wanted list, and no order is computed.
    const std::vector<PNode*>& now = nodes_->list.items();
    size_t next = 0;
    // Wanted nodes that are not held are passed over: [A, C] against wanted [A, X, C] is consumed
    // fully and stays. Against [C, A] only A is matched, next stops at 1, and the list is
    // reordered.
    for (PNode* n : wanted.items())
        while (next < now.size() && now[next] == n)
            ++next;
    if (next < now.size())
        nodes_->list.reorderAs(wanted.items());
}

void FieldValue::dropNodesSilently()
{
    PNode* owner = field_ ? field_->owner() : nullptr;
    if (PNode* old = sfNode()) {
        node_ = nullptr;
        // The parent is forgotten before unref, while this value's reference still keeps the node
        // alive.
        if (field_)
            old->forgetParent(owner);
        old->unref();
    }
    if (entries() && nodes_->list.count() > 0) {
        // Runs once per list entry, so a node held twice is told twice.
        if (field_)
            for (PNode* n : nodes_->list.items())
                if (n)
                    n->forgetParent(owner);
        clearList();
    }
}

bool FieldValue::assign(const qwk::GenValue& value)
{
    if (value.type() != type())
        return false;
    // A node-typed value that is not a FieldValue yields null, so assigning it empties this one.
    if (type() == qwk::kTypeSFNode)
        return setSFNode(getSFNode(value), false);
    if (type() == qwk::kTypeMFNode)
        return setMFNode(getMFNode(value));
    qwk::GenValue::assign(value);
    return true;
}

} // namespace vrml
