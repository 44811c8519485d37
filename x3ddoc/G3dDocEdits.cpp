// Deleting nodes with care for DEF and USE names, and the node clipboard:
// copy, cut and paste of node copies whose names fit the scope they go into.
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"
#include "x3ddoc/G3dProtoDeclare.h"

#include <set>

namespace vrml {

namespace {

qwk::GenElem* scopeAtOrAbove(qwk::GenElem* e)
{
    return G3dBase::isScope(e) ? e : G3dBase::getScope(e);
}

bool isNodeValued(const G3dField& f)
{
    return f.type() == qwk::kTypeSFNode || f.type() == qwk::kTypeMFNode;
}

// A DEF'd node and a USE of its name exchange their places, and with them
// the fields they stand in: each must stand in a field of its new parent.
void exchangePlaces(qwk::GenElem* def, qwk::GenElem* use)
{
    // Both names are read up front: the first write below replaces the DEF's own field name, which
    // the second write still needs.
    const std::wstring defField = def->getContainerField();
    const std::wstring useField = use->getContainerField();
    if (def->swapWith(use) && defField != useField) {
        G3dBase::setContainerField(def, useField);
        G3dBase::setContainerField(use, defField);
    }
}

// The field a pasted node goes into on the target. An instance answers by
// the first built-in node of its prototype, found from the scope, since the
// node pasted is often a detached copy that sees no scope of its own.
std::wstring pasteFieldOf(qwk::GenElem* source, qwk::GenElem* copy, qwk::GenElem* target, qwk::GenElem* scope)
{
    if (G3dBase::isProtoInstance(source)) {
        qwk::GenElem* decl = G3dBase::findProtoInScopes(scope, source->getNodeType());
        qwk::GenElem* builtin = G3dProtoDeclare::firstBuiltinNode(decl);
        // An instance whose prototype has no built-in node gets an empty field name, which the
        // callers take as having nowhere to paste.
        return builtin ? G3dBase::containerFieldDefault(target, builtin) : std::wstring();
    }
    return G3dBase::containerFieldDefault(target, copy);
}

// Walks depth first through node children, and for a prototype instance also through the nodes
// inside its fieldValue elements, which are not node children themselves. When a DEF name occurs
// twice, the element met last replaces the earlier one in defs.
void collectInto(qwk::GenElem* e, DefElemMap& defs, UseElemMap& uses)
{
    if (e->typeId() != kFieldValueType) {
        const std::wstring name = e->getDEF();
        if (!name.empty()) {
            if (G3dBase::isUse(e))
                uses.emplace(name, e);
            else
                defs[name] = e;
        }
    }
    const bool instance = G3dBase::isProtoInstance(e);
    for (int i = 0; i < e->childCount(); ++i) {
        qwk::GenElem* child = e->getChild(i);
        if (G3dBase::isNodeChild(child)) {
            collectInto(child, defs, uses);
        } else if (instance && child->typeId() == kFieldValueType) {
            for (int k = 0; k < child->childCount(); ++k)
                if (G3dBase::isNodeChild(child->getChild(k)))
                    collectInto(child->getChild(k), defs, uses);
        }
    }
}

} // namespace

// ---------------------------------------------------------------- DEF and USE collections

void G3dBase::collectDefsAndUses(qwk::GenElem* e, DefElemMap& defs, UseElemMap& uses)
{
    if (e)
        collectInto(e, defs, uses);
}

// Starts at the children, so a name that e itself carries is not collected. That suits a scope
// element, whose own DEF is not one of the names inside it.
void G3dBase::collectDefsAndUsesOfNodes(qwk::GenElem* e, DefElemMap& defs, UseElemMap& uses)
{
    for (int i = 0; e && i < e->childCount(); ++i)
        if (isNodeChild(e->getChild(i)))
            collectInto(e->getChild(i), defs, uses);
}

// Fills two parallel lists: uses[i] stands outside the node and defs[i] is the element inside it
// that carries the name. If the node defines A and the scope has two outside USE elements of A,
// both lists get two entries and defs holds the same element twice.
void G3dDoc::findOutsideUses(qwk::GenElem* node, qwk::GenElem* scope, std::vector<qwk::GenElem*>& uses,
                             std::vector<qwk::GenElem*>& defs)
{
    uses.clear();
    defs.clear();
    DefElemMap nodeDefs, scopeDefs;
    UseElemMap nodeUses, scopeUses;
    G3dBase::collectDefsAndUses(node, nodeDefs, nodeUses);
    G3dBase::collectDefsAndUsesOfNodes(scope, scopeDefs, scopeUses);
    std::set<const qwk::GenElem*> inside;
    for (const auto& [name, use] : nodeUses)
        inside.insert(use);
    // Every USE outside the node keeps the node of its name alive, whether
    // or not the node holds USE elements of that name too.
    for (const auto& [name, use] : scopeUses) {
        // While the node still stands in the scope, the walk over the scope meets the node's own
        // USE elements too. They are told apart by pointer, not by name, since a name can be used
        // on both sides.
        const auto def = nodeDefs.find(name);
        if (def == nodeDefs.end() || inside.count(use))
            continue;
        uses.insert(uses.begin(), use);
        defs.insert(defs.begin(), def->second);
    }
}

// The counterpart of findOutsideUses, run on a copy that has left the tree: it pairs each USE
// whose name the copy does not define with the scope's element of that name. Names that neither
// side defines are left out, as there is nothing to fill them with.
void G3dDoc::findUnresolvedUses(qwk::GenElem* copy, qwk::GenElem* scope, std::vector<qwk::GenElem*>& uses,
                                std::vector<qwk::GenElem*>& defs)
{
    uses.clear();
    defs.clear();
    DefElemMap copyDefs, scopeDefs;
    UseElemMap copyUses, scopeUses;
    G3dBase::collectDefsAndUses(copy, copyDefs, copyUses);
    G3dBase::collectDefsAndUsesOfNodes(scope, scopeDefs, scopeUses);
    for (const auto& [name, use] : copyUses) {
        const auto def = scopeDefs.find(name);
        if (copyDefs.count(name) || def == scopeDefs.end())
            continue;
        uses.insert(uses.begin(), use);
        defs.insert(defs.begin(), def->second);
    }
}

// ---------------------------------------------------------------- deletion

void G3dDoc::deleteFieldNodes(qwk::GenElem* node, const std::wstring& fieldName)
{
    const G3dField field = G3dBase::findField(node, fieldName);
    if (!field)
        return;
    // Gathered before the first detach, because detaching removes and swaps children and would
    // upset an index walk in progress. USE children are passed over.
    std::vector<qwk::GenElem*> doomed;
    qwk::GenElem* holder = field.holder();
    for (int i = field.firstNodeIndex(); i != field.endIndex(); i = field.nextNodeIndex(i)) {
        qwk::GenElem* child = holder->getChild(i);
        if (G3dBase::isNodeChild(child) && !G3dBase::isUse(child))
            doomed.push_back(child);
    }
    for (qwk::GenElem* child : doomed)
        detachNode(field, child, G3dBase::getScope(child), false);
}

// Takes the node out of its field or parent without breaking USE elements that stay behind. With
// keep set it returns a detached, self-contained copy that the caller owns; otherwise it returns
// null. The scope should be the one the node stands in, as names are looked up there.
qwk::GenElem* G3dDoc::detachNode(const G3dField& field, qwk::GenElem* node, qwk::GenElem* scope, bool keep)
{
    if (!node)
        return nullptr;
    if (qwk::GenElem* r = firstChild())
        r->setModified(true);

    // DEF'd nodes used outside the node move out into the places of those
    // USE elements; each swap moves one outside USE in, so this ends.
    std::vector<qwk::GenElem*> uses, defs;
    // Both lists are rebuilt after each swap, because a swap changes which elements lie inside the
    // node. Only the first pair of each result is used.
    for (findOutsideUses(node, scope, uses, defs); !uses.empty(); findOutsideUses(node, scope, uses, defs)) {
        qwk::GenElem* use = uses.front();
        qwk::GenElem* def = defs.front();
        // Without two parents there are no places to exchange, and the loop would find the same
        // pair again and again.
        if (!use->parent() || !def->parent())
            break;
        exchangePlaces(def, use);
        // When the node itself was the DEF, it now lives on in the USE's old place, and the USE
        // standing where the node was is what has to go. Deleting DEF A with a USE of A elsewhere
        // therefore removes just one USE element.
        if (def == node)
            node = use;
    }

    // Copied after the swaps, so that it matches what is removed, and before the removal, after
    // which node is no longer touched.
    qwk::GenElem* kept = keep ? G3dBase::detachedCopy(node) : nullptr;

    if (field) {
        if (field.type() == qwk::kTypeSFNode)
            G3dField(field).setNode(nullptr);
        else if (field.type() == qwk::kTypeMFNode)
            G3dField(field).removeNode(node);
    } else if (qwk::GenElem* parent = node->parent()) {
        // A node that no field of a node holds leaves its own parent: the
        // scope for its children, else the element that holds it.
        parent->removeChild(node);
    }

    if (kept) {
        // Each pass gives the copy one more name of its own, so the passes
        // are bounded by the names the scope defines.
        DefElemMap scopeDefs;
        UseElemMap scopeUses;
        G3dBase::collectDefsAndUsesOfNodes(scope, scopeDefs, scopeUses);
        // One pass may bring in new unresolved names. If the scope defines A, which holds a USE of
        // B, a kept USE of A is filled in the first pass and the USE of B in the second; a third
        // finds nothing and stops.
        for (size_t pass = 0; pass <= scopeDefs.size(); ++pass) {
            findUnresolvedUses(kept, scope, uses, defs);
            if (uses.empty())
                break;
            std::set<const qwk::GenElem*> done;
            for (size_t i = 0; i < uses.size(); ++i) {
                // Only one USE per definition becomes a copy. The others stay USE elements and now
                // refer to the DEF that this copy brought along.
                if (!done.insert(defs[i]).second)
                    continue;
                // Compared before the call, since replaceWithCopy deletes a USE that has no
                // parent. The kept element is itself a USE when the swaps moved the real node
                // elsewhere, and kept must then follow the replacement.
                const bool whole = uses[i] == kept;
                qwk::GenElem* copy = replaceWithCopy(uses[i], defs[i]);
                if (whole)
                    kept = copy;
            }
            if (!kept)
                break;
        }
    }

    invalidateNamedNodes();
    if (qwk::GenElem* r = firstChild())
        r->setModified(true);
    return kept;
}

void G3dDoc::deleteNode(qwk::GenElem* node)
{
    // The field and the scope are worked out from the node while it still stands in the tree.
    if (node)
        detachNode(G3dBase::containingField(node), node, G3dBase::getScope(node), false);
}

void G3dDoc::deleteNodeChildren(qwk::GenElem* element)
{
    // Collected first for the same reason as in deleteFieldNodes: each deletion shifts the indexes
    // of this loop.
    std::vector<qwk::GenElem*> doomed;
    for (int i = 0; element && i < element->childCount(); ++i) {
        qwk::GenElem* child = element->getChild(i);
        if (G3dBase::isNodeChild(child) && !G3dBase::isUse(child))
            doomed.push_back(child);
    }
    for (qwk::GenElem* child : doomed)
        deleteNode(child);
}

// The result says that a document was found, not that a child was deleted: an index without a
// child still gives true.
bool G3dBase::deleteChildAt(qwk::GenElem* e, int index)
{
    G3dDoc* doc = findG3dDoc(e);
    if (!doc)
        return false;
    if (qwk::GenElem* child = e->getChild(index))
        doc->deleteNode(child);
    return true;
}

void G3dBase::deleteNodeUndoable(qwk::GenElem* e, qwk::GenElem* node)
{
    G3dDoc* doc = findG3dDoc(e);
    if (!doc)
        return;
    // Deleting one node can swap several others, so the group makes all of it a single undo step.
    e->beginUndoGroup();
    doc->deleteNode(node);
    e->endUndoGroup();
}

void G3dBase::deleteNthNodeUndoable(qwk::GenElem* e, int n)
{
    if (!e)
        return;
    e->beginUndoGroup();
    deleteChildAt(e, nodeChildIndex(e, n));
    e->endUndoGroup();
}

// ---------------------------------------------------------------- copies that fit a scope

qwk::GenElem* G3dBase::detachedCopy(const qwk::GenElem* node)
{
    // The new element belongs to the caller, who must delete it or pass it to an owner.
    if (!node)
        return nullptr;
    auto* copy = new qwk::GenElem();
    copy->assignContent(*node, nullptr, false);
    return copy;
}

// Turns each DEF in the node whose name the scope already defines into a USE of that name. It
// takes over the node and may delete it, so callers must go on with the returned pointer. With B
// taken in the scope, a child DEF B becomes a USE; if the name of the node itself is taken, the
// whole result is one USE element.
qwk::GenElem* G3dBase::uniqueDefsAgainst(qwk::GenElem* node, qwk::GenElem* scope)
{
    if (!node || !scope)
        return node;
    // Collected afresh after every replacement, because the removed subtree may have held other
    // names whose pointers in nodeDefs must not be used any more.
    for (;;) {
        DefElemMap nodeDefs, scopeDefs;
        UseElemMap nodeUses, scopeUses;
        collectDefsAndUses(node, nodeDefs, nodeUses);
        collectDefsAndUsesOfNodes(scope, scopeDefs, scopeUses);
        bool replaced = false;
        for (const auto& [name, element] : nodeDefs) {
            if (!scopeDefs.count(name))
                continue;
            if (element == node) {
                delete node;
                node = getElemFactory()->newElement(L"USE");
                node->setDEF(name);
                return node;
            }
            qwk::GenElem* parent = element->parent();
            const int index = parent ? parent->indexOfChild(element) : -1;
            if (index < 0)
                continue;
            // Read before the removal, after which the element is not touched again; the USE goes
            // to the same index and field.
            const std::wstring field = element->getContainerField();
            parent->removeChildAt(index);
            insertUseNode(parent, index, name, field);
            replaced = true;
            break;
        }
        if (!replaced)
            return node;
    }
}

// ---------------------------------------------------------------- clipboard

bool G3dDoc::copyToClipboard(qwk::GenElem* node, qwk::GenElem* scopeElement)
{
    // Emptied first, so a copy that fails leaves an empty clipboard and not the previous node.
    clipboard_.reset();
    if (!node)
        return false;
    if (G3dBase::isUse(node)) {
        // Copying a USE puts the node it names on the clipboard, as a bare name would mean nothing
        // in another scope. An unnamed or unresolved USE makes the copy fail.
        const std::wstring name = node->getDEF();
        if (name.empty())
            return false;
        node = G3dBase::findNodeByDef(scopeAtOrAbove(scopeElement), name);
        if (!node)
            return false;
    }
    qwk::GenElem* copy = G3dBase::detachedCopy(node);
    copy->setParent(this);
    clipboard_.reset(copy);
    return true;
}

bool G3dDoc::copyNode(qwk::GenElem* node, qwk::GenElem* scopeElement)
{
    beginUndoGroup();
    const bool done = copyToClipboard(node, scopeElement);
    endUndoGroup();
    return done;
}

bool G3dDoc::cutNodeUndoable(const G3dField& field, qwk::GenElem* node, qwk::GenElem* scope)
{
    beginUndoGroup();
    clipboard_.reset();
    // The kept copy already has its outside names filled in, so it can be pasted after the
    // originals are gone. If nothing was kept, the clipboard ends up empty.
    qwk::GenElem* kept = detachNode(field, node, scope, true);
    if (kept)
        kept->setParent(this);
    clipboard_.reset(kept);
    endUndoGroup();
    return true;
}

bool G3dDoc::pasteUndoable(qwk::GenElem* target, qwk::GenElem* scope)
{
    if (!clipboard_)
        return false;
    beginUndoGroup();
    // Pastes a copy and leaves the clipboard as it is, so the same node can be pasted repeatedly.
    const qwk::GenElem* pasted = pasteCopy(clipboard_.get(), target, scope);
    endUndoGroup();
    return pasted != nullptr;
}

// Makes the same choice as pasteInto without changing the tree: with no target the scope must
// accept the node type as a child, and with a target some field must be found for it.
bool G3dDoc::canPaste(qwk::GenElem* target, qwk::GenElem* scope)
{
    qwk::GenElem* clip = clipboard_.get();
    if (!clip)
        return false;
    if (!target)
        return scope && G3dBase::isChildNodeTypeName(scope, G3dBase::nodeTypeName(clip));
    return !pasteFieldOf(clip, clip, target, scope).empty();
}

bool G3dDoc::canPasteInto(qwk::GenElem* target, qwk::GenElem* scope)
{
    return canPaste(target, scope);
}

namespace {

// The paste step of pasteCopy (index < 0) and insertCopyAt.
qwk::GenElem* pasteInto(G3dDoc& doc, qwk::GenElem* source, qwk::GenElem* target, qwk::GenElem* scope,
                        int index)
{
    if (!source)
        return nullptr;
    qwk::GenElem* copy = G3dBase::detachedCopy(source);
    // Names the scope already defines turn into USE elements here, before the insertion, when the
    // scope still holds only the older definitions.
    if (scope)
        copy = G3dBase::uniqueDefsAgainst(copy, scope);
    doc.invalidateNamedNodes();
    if (qwk::GenElem* r = doc.firstChild())
        r->setModified(true);

    qwk::GenElem* inserted = nullptr;
    if (target) {
        // The target is lent as parent only while the field is looked up, and is taken back before
        // the field receives the node.
        copy->setParent(target);
        const std::wstring fieldName = pasteFieldOf(source, copy, target, scope);
        copy->setParent(nullptr);
        // An empty field name gives an empty field, which matches neither type below; nothing is
        // inserted and null is returned.
        G3dField field = fieldName.empty() ? G3dField() : G3dBase::findField(target, fieldName);
        if (field.type() == qwk::kTypeSFNode)
            inserted = field.setNodeCopy(copy);
        else if (field.type() == qwk::kTypeMFNode)
            inserted = index < 0 ? field.appendNode(copy) : field.insertNodeAt(index, copy);
    } else if (scope && G3dBase::isChildNodeTypeName(scope, G3dBase::nodeTypeName(source))) {
        copy->setParent(scope);
        inserted = index < 0 ? G3dBase::appendNodeAs(scope, copy, L"")
                             : G3dBase::insertNodeAt(scope, index, copy, L"");
    }

    doc.invalidateNamedNodes();
    if (qwk::GenElem* r = doc.firstChild())
        r->setModified(true);
    // The insertions above have to make their own copies, since this one is deleted in every case.
    // Only the inserted pointer may be handed on.
    delete copy;
    return inserted;
}

} // namespace

qwk::GenElem* G3dDoc::pasteCopy(qwk::GenElem* node, qwk::GenElem* target, qwk::GenElem* scope)
{
    return pasteInto(*this, node, target, scope, -1);
}

qwk::GenElem* G3dDoc::insertCopyAt(int index, qwk::GenElem* node, qwk::GenElem* target, qwk::GenElem* scope)
{
    // Refused because pasteInto reads a negative index as a request to append.
    if (index < 0)
        return nullptr;
    return pasteInto(*this, node, target, scope, index);
}

// Puts a copy of def where use stands and returns the new element, or null when it could not be
// placed. A USE without a parent is deleted and the returned copy belongs to the caller; otherwise
// the parent's tree holds the result. What the parent is, a node, a scope or a field element,
// decides how the copy is inserted.
qwk::GenElem* G3dDoc::replaceWithCopy(qwk::GenElem* use, qwk::GenElem* def)
{
    if (!use || !def)
        return nullptr;
    qwk::GenElem* parent = use->parent();
    if (!parent) {
        delete use;
        return G3dBase::detachedCopy(def);
    }
    const int index = parent->indexOfChild(use);
    if (index < 0)
        return nullptr;
    // The field name and the scope are read while the USE is still in the tree, since both depend
    // on its place there.
    const std::wstring useField = use->getContainerField();
    qwk::GenElem* scope = G3dBase::getScope(use);

    if (G3dBase::isNode(parent)) {
        parent->removeChildAt(index);
        qwk::GenElem* copy = G3dBase::detachedCopy(def);
        if (scope)
            copy = G3dBase::uniqueDefsAgainst(copy, scope);
        // The copy takes the USE's place: the field it stood in first, the
        // field a paste would choose when the parent has no such field.
        G3dField field = G3dBase::findField(parent, useField);
        if (!isNodeValued(field)) {
            copy->setParent(parent);
            const std::wstring pasteField = pasteFieldOf(def, copy, parent, scope);
            copy->setParent(nullptr);
            field = pasteField.empty() ? G3dField() : G3dBase::findField(parent, pasteField);
        }
        qwk::GenElem* inserted = nullptr;
        // The index counts the parent's children, so it fits only when the field keeps its nodes
        // there. Nodes of a fieldValue element lie one level deeper and are appended. A USE that
        // was last is appended too: at index 2 of three children, two remain after the removal and
        // 2 < 2 fails.
        if (field.type() == qwk::kTypeSFNode)
            inserted = field.setNodeCopy(copy);
        else if (field.type() == qwk::kTypeMFNode)
            inserted = field.holder() == parent && index < parent->childCount()
                           ? field.insertNodeAt(index, copy)
                           : field.appendNode(copy);
        delete copy;
        invalidateNamedNodes();
        return inserted;
    }

    if (G3dBase::isScope(parent)) {
        parent->removeChildAt(index);
        // The USE is gone already, so its old index is the gap to fill, and -1 asks for an append
        // when it was the last child.
        return pasteInto(*this, def, nullptr, parent, index < parent->childCount() ? index : -1);
    }

    const int id = parent->typeId();
    if (id == kFieldType || id == kFieldValueType) {
        // A USE standing directly in a field or fieldValue element: the
        // copy takes its index there.
        parent->removeChildAt(index);
        qwk::GenElem* copy =
            index < parent->childCount() ? parent->insertCopyAt(index, def) : parent->appendCopy(def);
        if (copy)
            G3dBase::setContainerField(copy, useField);
        invalidateNamedNodes();
        return copy;
    }
    return nullptr;
}

} // namespace vrml
