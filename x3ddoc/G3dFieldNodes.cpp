// The nodes of SFNode and MFNode fields: putting copies, new nodes and USE
// elements into a field, exchanging, removing and deleting them.
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <vector>

namespace vrml {

namespace {

// Gate of the public operations. A Scene or ProtoBody reference has type 0 and is refused here, so
// their nodes can only be changed through the cores, which skip this test.
bool isNodeValued(const G3dField& f)
{
    const int type = f.type();
    return type == qwk::kTypeSFNode || type == qwk::kTypeMFNode;
}

// Asked after a set, to decide whether what is left beside the new node must be trimmed; an MFNode
// field is never trimmed that way.
bool isSingleNode(const G3dField& f)
{
    return f.type() == qwk::kTypeSFNode;
}

// A field, fieldValue, Scene or ProtoBody element: its nodes are its node children.
qwk::GenElem* elementHolder(const G3dField& f)
{
    // Null for an attribute reference, which is why the cores branch on attr() before they come
    // here.
    qwk::GenElem* e = f.element();
    if (!e)
        return nullptr;
    const int id = e->typeId();
    return id == kFieldType || id == kFieldValueType || id == kSceneType || id == kProtoBodyType ? e
                                                                                                 : nullptr;
}

// The node names the field it stands in.
qwk::GenElem* named(const G3dField& f, qwk::GenElem* node)
{
    // Null passes through, so a core that added nothing still reads as a failure to the caller.
    if (node)
        G3dBase::setContainerField(node, f.name());
    return node;
}

// Generic removal works on the element alone, so the document has to be told afterwards that its
// named nodes may have changed. A holder for which no document is found needs no such call.
void nodesLeft(qwk::GenElem* holder)
{
    if (G3dDoc* doc = G3dBase::findG3dDoc(holder))
        doc->invalidateNamedNodes();
}

// Removes, by generic removal, every node of the field but the one kept. An
// SFNode field is read by its first node only: deletion leaves its USE
// elements behind, and a second node there would be lost on saving.
void keepOnly(const G3dField& f, const qwk::GenElem* kept)
{
    qwk::GenElem* holder = f.holder();
    if (!holder)
        return;
    // Collected first and removed afterwards, because each removal shifts the child indices the
    // walk relies on. With nodes at children 2, 3 and 4, removing child 2 during the walk would
    // bring the next node down to 2, and the step to 3 would pass over it.
    std::vector<qwk::GenElem*> others;
    for (int i = f.firstNodeIndex(); i != f.endIndex(); i = f.nextNodeIndex(i))
        if (f.childAt(i) != kept)
            others.push_back(f.childAt(i));
    for (qwk::GenElem* node : others)
        holder->removeChild(node);
    if (!others.empty())
        nodesLeft(holder);
}

// A copy can bring along the containerField of the place it was taken from. Under an element
// holder the cores clear it; the public methods then write the field's own name through named().
qwk::GenElem* blankField(qwk::GenElem* copy)
{
    if (copy)
        G3dBase::setContainerField(copy, L"");
    return copy;
}

// Turns a type id into a type name, so that creation by id and creation by name share one path.
std::wstring nameOfType(int typeId)
{
    return getElemFactory()->nameOfTypeId(typeId);
}

} // namespace

// ---------------------------------------------------------------- cores

qwk::GenElem* G3dField::replaceNodesWith(const qwk::GenElem* node)
{
    // An attribute's nodes stand among its owner's children together with those of other fields,
    // so this branch removes and appends by field name, while an element holder gives up all its
    // node children.
    if (attr()) {
        qwk::GenElem* owner = holder();
        if (!owner)
            return nullptr;
        owner->removeChildrenInField(name());
        nodesLeft(owner);
        // A null node is a valid request: the field has been emptied by now and null is returned.
        return node ? owner->appendCopyInField(name(), node) : nullptr;
    }
    qwk::GenElem* h = elementHolder(*this);
    if (!h)
        return nullptr;
    G3dBase::removeNodeChildren(h);
    return node ? blankField(h->appendCopy(node)) : nullptr;
}

qwk::GenElem* G3dField::addNodeElem(const qwk::GenElem* node)
{
    if (attr())
        return holder() ? holder()->appendCopyInField(name(), node) : nullptr;
    qwk::GenElem* h = elementHolder(*this);
    return h ? blankField(h->appendCopy(node)) : nullptr;
}

qwk::GenElem* G3dField::insertNodeElemAt(int index, const qwk::GenElem* node)
{
    if (attr())
        return holder() ? holder()->insertCopyInField(name(), index, node) : nullptr;
    // An element holder inserts nothing at its child count.
    qwk::GenElem* h = elementHolder(*this);
    if (!h || index == h->childCount())
        return nullptr;
    return blankField(h->insertCopyAt(index, node));
}

bool G3dField::removeNodeElem(qwk::GenElem* node)
{
    qwk::GenElem* h = holder();
    // The node must be a direct child of the holder; null or a node from elsewhere gives false
    // before anything is changed.
    if (!h || !node || h->indexOfChild(node) < 0)
        return false;
    h->removeChild(node);
    nodesLeft(h);
    return true;
}

// Takes child indices of the holder, not positions among the field's nodes. The two children trade
// places and those between stay: exchanging the first and third of A, B, C gives C, B, A, not B,
// C, A.
bool G3dField::moveNodeElem(int i, int j)
{
    qwk::GenElem* h = holder();
    return h && h->swapChild(i, h, j);
}

// Differs from replaceNodesWith in how the old nodes go: the document deletes them here, which can
// leave USE elements in the field. The deletion also runs for a null node.
qwk::GenElem* G3dField::putNodeCopy(const qwk::GenElem* node)
{
    deleteAllNodes();
    if (!node)
        return nullptr;
    if (attr())
        return holder() ? holder()->appendCopyInField(name(), node) : nullptr;
    qwk::GenElem* h = elementHolder(*this);
    return h ? blankField(h->appendCopy(node)) : nullptr;
}

qwk::GenElem* G3dField::putUseNode(const std::wstring& defName)
{
    deleteAllNodes();
    // An empty name still empties the field; only the adding is skipped.
    return defName.empty() ? nullptr : addUseNodeCore(defName);
}

qwk::GenElem* G3dField::addUseNodeCore(const std::wstring& defName)
{
    if (attr()) {
        // The USE element is added relative to the scope the holder stands in; without a scope
        // nothing is added.
        qwk::GenElem* scope = G3dBase::getScope(holder());
        return scope ? G3dBase::addUseNodeTo(scope, holder(), defName, name()) : nullptr;
    }
    qwk::GenElem* h = elementHolder(*this);
    return h ? blankField(G3dBase::addUseNode(h, defName, L"")) : nullptr;
}

qwk::GenElem* G3dField::insertUseNodeCore(int index, const std::wstring& defName)
{
    if (attr()) {
        qwk::GenElem* scope = G3dBase::getScope(holder());
        return scope ? G3dBase::insertUseNodeTo(scope, index, holder(), defName, name()) : nullptr;
    }
    qwk::GenElem* h = elementHolder(*this);
    return h ? blankField(G3dBase::insertUseNode(h, index, defName, L"")) : nullptr;
}

// Deletes before it looks at the name, so an empty type name leaves the field without a new node
// and returns null.
qwk::GenElem* G3dField::putNewNode(const std::wstring& typeName)
{
    deleteAllNodes();
    return typeName.empty() ? nullptr : addNewNodeCore(typeName);
}

qwk::GenElem* G3dField::addNewNodeCore(const std::wstring& typeName)
{
    if (attr())
        return G3dBase::createNodeInField(holder(), name(), typeName);
    qwk::GenElem* h = elementHolder(*this);
    return h ? G3dBase::createNode(h, typeName) : nullptr;
}

qwk::GenElem* G3dField::insertNewNodeCore(int index, const std::wstring& typeName)
{
    if (attr())
        return G3dBase::createNodeInFieldAt(holder(), name(), index, typeName);
    qwk::GenElem* h = elementHolder(*this);
    return h ? G3dBase::createNodeAt(h, index, typeName) : nullptr;
}

qwk::GenElem* G3dField::putNewNodeOfType(int typeId)
{
    return putNewNode(nameOfType(typeId));
}

qwk::GenElem* G3dField::addNewNodeOfTypeCore(int typeId)
{
    return addNewNodeCore(nameOfType(typeId));
}

// ---------------------------------------------------------------- copies of given nodes

qwk::GenElem* G3dField::setNode(const qwk::GenElem* node)
{
    if (!isNodeValued(*this))
        return nullptr;
    qwk::GenElem* copy = named(*this, replaceNodesWith(node));
    // Runs for a null copy too, unlike in the other setters: keepOnly then matches no node as the
    // kept one and removes whatever remains, so setting null empties an SFNode field.
    if (isSingleNode(*this))
        keepOnly(*this, copy);
    return copy;
}

qwk::GenElem* G3dField::appendNode(const qwk::GenElem* node)
{
    return isNodeValued(*this) ? named(*this, addNodeElem(node)) : nullptr;
}

qwk::GenElem* G3dField::insertNodeAt(int index, const qwk::GenElem* node)
{
    return isNodeValued(*this) ? named(*this, insertNodeElemAt(index, node)) : nullptr;
}

qwk::GenElem* G3dField::setNodeCopy(const qwk::GenElem* node)
{
    if (!isNodeValued(*this))
        return nullptr;
    qwk::GenElem* copy = named(*this, putNodeCopy(node));
    // The copy is tested first because keepOnly with null would remove every remaining node,
    // including the USE elements that deletion left behind.
    if (copy && isSingleNode(*this))
        keepOnly(*this, copy);
    return copy;
}

// ---------------------------------------------------------------- new nodes and USE elements

qwk::GenElem* G3dField::setNewNode(const std::wstring& typeName)
{
    if (!isNodeValued(*this))
        return nullptr;
    qwk::GenElem* node = named(*this, putNewNode(typeName));
    if (node && isSingleNode(*this))
        keepOnly(*this, node);
    return node;
}

qwk::GenElem* G3dField::appendNewNode(const std::wstring& typeName)
{
    return isNodeValued(*this) ? named(*this, addNewNodeCore(typeName)) : nullptr;
}

qwk::GenElem* G3dField::insertNewNodeAt(int index, const std::wstring& typeName)
{
    return isNodeValued(*this) ? named(*this, insertNewNodeCore(index, typeName)) : nullptr;
}

qwk::GenElem* G3dField::setNewNodeOfType(int typeId)
{
    return setNewNode(nameOfType(typeId));
}

qwk::GenElem* G3dField::appendNewNodeOfType(int typeId)
{
    return appendNewNode(nameOfType(typeId));
}

qwk::GenElem* G3dField::setUseNode(const std::wstring& defName)
{
    // Tested before putUseNode deletes anything, so a refused name leaves the field's present
    // nodes in place.
    if (!takesUseOf(defName))
        return nullptr;
    qwk::GenElem* use = named(*this, putUseNode(defName));
    if (use && isSingleNode(*this))
        keepOnly(*this, use);
    return use;
}

qwk::GenElem* G3dField::appendUseNode(const std::wstring& defName)
{
    return takesUseOf(defName) ? named(*this, addUseNodeCore(defName)) : nullptr;
}

qwk::GenElem* G3dField::insertUseNodeAt(int index, const std::wstring& defName)
{
    return takesUseOf(defName) ? named(*this, insertUseNodeCore(index, defName)) : nullptr;
}

// Guards against a cycle in the node graph: in a field of the node DEF'd G, a USE of G would make
// G its own child, and a walk following USE elements would not end.
bool G3dField::takesUseOf(const std::wstring& defName) const
{
    return isNodeValued(*this) && !G3dBase::useWouldHoldItself(holder(), defName);
}

// ---------------------------------------------------------------- removal, exchange and deletion

bool G3dField::removeNode(qwk::GenElem* node)
{
    return isNodeValued(*this) && removeNodeElem(node);
}

bool G3dField::moveNode(int i, int j)
{
    return isNodeValued(*this) && moveNodeElem(i, j);
}

// Deletion is the document's work, so nothing happens when none is found for the holder. In
// clearNodes the field still ends up empty then, since keepOnly removes children directly.
void G3dField::deleteAllNodes()
{
    if (attr()) {
        if (G3dDoc* doc = G3dBase::findG3dDoc(holder()))
            doc->deleteFieldNodes(holder(), name());
        return;
    }
    if (qwk::GenElem* h = elementHolder(*this))
        if (G3dDoc* doc = G3dBase::findG3dDoc(h))
            doc->deleteNodeChildren(h);
}

bool G3dField::clearNodes()
{
    if (!isNodeValued(*this))
        return false;
    // The first run moves DEF'd nodes still used elsewhere out of the field
    // and removes the USE elements that take their places; the second
    // deletes what came in. Deletion spares USE elements, which a cleared
    // field must not keep either.
    deleteAllNodes();
    deleteAllNodes();
    // Has to come last: it removes whatever is left without first moving DEF'd nodes that are
    // still used elsewhere, which the deletions above take care of.
    keepOnly(*this, nullptr);
    return true;
}

bool G3dField::deleteNode(qwk::GenElem* node)
{
    return isNodeValued(*this) && deleteNodeElem(node);
}

bool G3dField::deleteNodeAt(int index)
{
    if (!isNodeValued(*this))
        return false;
    // The index counts the holder's children; if no node is found there, the answer is false and
    // the document is not asked.
    qwk::GenElem* node = childAt(index);
    return node && deleteNode(node);
}

// True means that a document was found and asked to delete, not that the node was seen to go.
// Unlike removeNodeElem, it does not look the node up among the holder's children.
bool G3dField::deleteNodeElem(qwk::GenElem* node)
{
    G3dDoc* doc = G3dBase::findG3dDoc(holder());
    if (!doc)
        return false;
    doc->deleteNode(node);
    return true;
}

// ---------------------------------------------------------------- as one undo step

qwk::GenElem* G3dField::setNewNodeUndoable(const std::wstring& typeName)
{
    // A set is several changes: old nodes deleted, the new one added, its containerField written
    // and leftovers trimmed. The group makes one undo revert them all, and it must be closed even
    // when the set returns null, so there is no early return before endGroup.
    beginGroup();
    qwk::GenElem* node = setNewNode(typeName);
    endGroup();
    return node;
}

qwk::GenElem* G3dField::setUseNodeUndoable(const std::wstring& defName)
{
    beginGroup();
    qwk::GenElem* node = setUseNode(defName);
    endGroup();
    return node;
}

qwk::GenElem* G3dField::appendNewNodeUndoable(const std::wstring& typeName)
{
    beginGroup();
    qwk::GenElem* node = appendNewNode(typeName);
    endGroup();
    return node;
}

qwk::GenElem* G3dField::appendUseNodeUndoable(const std::wstring& defName)
{
    beginGroup();
    qwk::GenElem* node = appendUseNode(defName);
    endGroup();
    return node;
}

qwk::GenElem* G3dField::setNewNodeOfTypeUndoable(int typeId)
{
    beginGroup();
    qwk::GenElem* node = setNewNodeOfType(typeId);
    endGroup();
    return node;
}

qwk::GenElem* G3dField::appendNewNodeOfTypeUndoable(int typeId)
{
    beginGroup();
    qwk::GenElem* node = appendNewNodeOfType(typeId);
    endGroup();
    return node;
}

qwk::GenElem* G3dField::insertNewNodeAtUndoable(int n, const std::wstring& typeName)
{
    beginGroup();
    // Callers count the field's nodes, while insertNewNodeAt wants a child index of the holder. If
    // children 0 and 1 belong to another field and this one's nodes are children 2 and 3, position
    // 1 becomes index 3.
    qwk::GenElem* node = insertNewNodeAt(nodeChildIndex(n), typeName);
    endGroup();
    return node;
}

qwk::GenElem* G3dField::insertUseNodeAtUndoable(int n, const std::wstring& defName)
{
    beginGroup();
    qwk::GenElem* node = insertUseNodeAt(nodeChildIndex(n), defName);
    endGroup();
    return node;
}

bool G3dField::moveNodeUndoable(int i, int j)
{
    beginGroup();
    // Both positions are translated before the exchange starts, so neither is affected by it. The
    // outcome is dropped: true is returned even when the field's type is refused.
    moveNode(nodeChildIndex(i), nodeChildIndex(j));
    endGroup();
    return true;
}

bool G3dField::clearNodesUndoable()
{
    beginGroup();
    clearNodes();
    endGroup();
    return true;
}

bool G3dField::deleteNodeUndoable(qwk::GenElem* node)
{
    beginGroup();
    deleteNode(node);
    endGroup();
    return true;
}

bool G3dField::deleteNodeAtUndoable(int n)
{
    beginGroup();
    deleteNodeAt(nodeChildIndex(n));
    endGroup();
    return true;
}

} // namespace vrml
