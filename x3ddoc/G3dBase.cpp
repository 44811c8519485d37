// Kinds, ancestors, children by type, node children, DEF searches and copies.
#include "x3ddoc/G3dBase.h"

#include "docmodel/GenAttrListener.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dDoc.h"

namespace vrml {

namespace {

// This tag is also the type name that nodeTypeName reports for a USE.
const std::wstring kUseTag = L"USE";
const std::wstring kProtoInstanceTag = L"ProtoInstance";

// The scene document above an element, told that nodes left the tree.
void nodesRemovedBelow(qwk::GenElem* e)
{
    // The walk starts at the element itself, so a document that loses its own children is told
    // too. Only the nearest G3dDoc is told.
    for (qwk::GenElem* p = e; p; p = p->parent()) {
        if (auto* doc = dynamic_cast<G3dDoc*>(p)) {
            doc->invalidateNamedNodes();
            return;
        }
    }
}

} // namespace

G3dBase::G3dBase(int typeId, const std::wstring& name, qwk::GenElemDef* def) : qwk::GenElem(typeId, name, def)
{
}

G3dBase::~G3dBase() = default;

// ---------------------------------------------------------------- kinds and names

bool G3dBase::isNode(const qwk::GenElem* e)
{
    if (!e)
        return false;
    // These two are known by their tag, whatever their type id; everything else must have a node
    // type id.
    if (isUse(e) || isProtoInstance(e))
        return true;
    return isNodeTypeId(e->typeId());
}

bool G3dBase::isUse(const qwk::GenElem* e)
{
    return e && e->getName() == kUseTag;
}

bool G3dBase::isProtoInstance(const qwk::GenElem* e)
{
    return e && e->getName() == kProtoInstanceTag;
}

bool G3dBase::isUseNode(const qwk::GenElem* e)
{
    return isUse(e);
}

bool G3dBase::isProtoInstanceNode(const qwk::GenElem* e)
{
    return isProtoInstance(e);
}

bool G3dBase::isProtoInstanceElem(const qwk::GenElem* e)
{
    return isProtoInstance(e);
}

bool G3dBase::isBuiltinNode(const qwk::GenElem* e)
{
    return e && isNodeTypeId(e->typeId());
}

bool G3dBase::isScope(const qwk::GenElem* e)
{
    return e && (e->typeId() == kSceneType || e->typeId() == kProtoBodyType);
}

bool G3dBase::isNodeChild(const qwk::GenElem* e)
{
    if (!e)
        return false;
    // Goes by type id alone, where isNode compares tag names for USE and ProtoInstance.
    const int id = e->typeId();
    return isNodeTypeId(id) || id == kScriptType || id == kUseType || id == kProtoInstanceType;
}

int G3dBase::typeId(const qwk::GenElem* e)
{
    return e ? e->typeId() : 0;
}

std::wstring G3dBase::nodeTypeName(const qwk::GenElem* e)
{
    if (!e)
        return std::wstring();
    // Instances are tested before built-in nodes, so an instance answers with the prototype's name
    // from its nodeType and not with its tag.
    if (isProtoInstance(e))
        return e->getNodeType();
    if (isUse(e))
        return kUseTag;
    if (isNodeTypeId(e->typeId()))
        return e->getName();
    return std::wstring();
}

std::wstring G3dBase::getNodeTypeName(const qwk::GenElem* e)
{
    return nodeTypeName(e);
}

std::wstring G3dBase::protoNameOfBody(const qwk::GenElem* e)
{
    // Both the body and its parent are checked, so a ProtoBody that is detached or stands
    // elsewhere gives an empty name.
    if (!e || e->typeId() != kProtoBodyType || !e->parent() || e->parent()->typeId() != kProtoDeclareType)
        return std::wstring();
    return e->parent()->getNameAttr();
}

std::wstring G3dBase::getProtoNameOfBody(const qwk::GenElem* e)
{
    return protoNameOfBody(e);
}

std::wstring G3dBase::protoNodeTypeName(const qwk::GenElem* e)
{
    // An ExternProtoDeclare answers through the declaration that loading it
    // gives; that loading comes with the prototype operations.
    if (!e || e->typeId() != kProtoDeclareType)
        return std::wstring();
    // Goes from the declaration to its ProtoBody and on to the first node child there. A body
    // without nodes passes null to nodeTypeName, which gives an empty text; a body starting with
    // an instance gives that instance's prototype name, not the built-in type behind it.
    qwk::GenElem* body = e->findChildByType(kProtoBodyType);
    return body ? nodeTypeName(firstNodeChild(body)) : std::wstring();
}

std::wstring G3dBase::getProtoNodeTypeName(const qwk::GenElem* e)
{
    return protoNodeTypeName(e);
}

// ---------------------------------------------------------------- ancestors

qwk::GenElem* G3dBase::findDocument(qwk::GenElem* e)
{
    for (qwk::GenElem* p = e ? e->parent() : nullptr; p; p = p->parent())
        if (p->typeId() == kDocumentType)
            return p;
    return nullptr;
}

G3dDoc* G3dBase::findG3dDoc(qwk::GenElem* e)
{
    // The nearest document element decides: if it is not a G3dDoc the answer is null, and no outer
    // one is tried. A null result of findDocument passes through the cast as null.
    return dynamic_cast<G3dDoc*>(findDocument(e));
}

qwk::GenElem* G3dBase::getScope(qwk::GenElem* e)
{
    // Starting at the parent means that a ProtoBody asked for its scope gets the one around it,
    // not itself.
    for (qwk::GenElem* p = e ? e->parent() : nullptr; p; p = p->parent())
        if (isScope(p))
            return p;
    return nullptr;
}

qwk::GenElem* G3dBase::getUseOwner(qwk::GenElem* e)
{
    qwk::GenElem* parent = e ? e->parent() : nullptr;
    if (!parent)
        return nullptr;
    if (isNode(parent))
        return parent;
    // A node may stand inside a field or fieldValue, which is then the parent, with the owning
    // node one step up. isNode answers false for null, so a missing grandparent needs no check.
    qwk::GenElem* grandparent = parent->parent();
    return isNode(grandparent) ? grandparent : nullptr;
}

// ---------------------------------------------------------------- children by type

namespace {

int countOfType(const qwk::GenElem* e, int typeId)
{
    // Null counts as having no children, so the public counters and getters built on these two
    // helpers need no test of their own.
    return e ? e->countChildrenOfType(typeId) : 0;
}

qwk::GenElem* nthOfType(qwk::GenElem* e, int typeId, int i)
{
    return e ? e->getChild(e->findNthChildIndexByType(typeId, i)) : nullptr;
}

} // namespace

int G3dBase::routeCount(const qwk::GenElem* e)
{
    return countOfType(e, kRouteType);
}

qwk::GenElem* G3dBase::getRoute(qwk::GenElem* e, int i)
{
    return nthOfType(e, kRouteType, i);
}

int G3dBase::protoDeclareCount(const qwk::GenElem* e)
{
    return countOfType(e, kProtoDeclareType);
}

int G3dBase::importCount(const qwk::GenElem* e)
{
    return countOfType(e, kImportType);
}

qwk::GenElem* G3dBase::getImport(qwk::GenElem* e, int i)
{
    return nthOfType(e, kImportType, i);
}

int G3dBase::exportCount(const qwk::GenElem* e)
{
    return countOfType(e, kExportType);
}

qwk::GenElem* G3dBase::getExport(qwk::GenElem* e, int i)
{
    return nthOfType(e, kExportType, i);
}

int G3dBase::fieldElemCount(const qwk::GenElem* e)
{
    return countOfType(e, kFieldType);
}

qwk::GenElem* G3dBase::getFieldElem(qwk::GenElem* e, int i)
{
    return nthOfType(e, kFieldType, i);
}

qwk::GenElem* G3dBase::getFieldElemAt(qwk::GenElem* e, int i)
{
    return getFieldElem(e, i);
}

int G3dBase::fieldValueCount(const qwk::GenElem* e)
{
    return countOfType(e, kFieldValueType);
}

qwk::GenElem* G3dBase::getFieldValueAt(qwk::GenElem* e, int i)
{
    return nthOfType(e, kFieldValueType, i);
}

int G3dBase::scriptFieldCount(const qwk::GenElem* e)
{
    // Field elements also stand under elements that are not scripts, where fieldElemCount still
    // counts them; this count and getScriptField use the same condition, so their indices agree.
    return e && declaresOwnFields(e->typeId()) ? countOfType(e, kFieldType) : 0;
}

qwk::GenElem* G3dBase::getScriptField(qwk::GenElem* e, int i)
{
    return e && declaresOwnFields(e->typeId()) ? nthOfType(e, kFieldType, i) : nullptr;
}

// ---------------------------------------------------------------- node children

int G3dBase::nodeChildCount(const qwk::GenElem* e)
{
    int n = 0;
    for (int i = 0; e && i < e->childCount(); ++i)
        if (isNodeChild(e->getChild(i)))
            ++n;
    return n;
}

int G3dBase::nodeChildIndex(const qwk::GenElem* e, int n)
{
    if (!e || !e->hasChildren())
        return 0;
    // The && keeps n from counting down on children that are not nodes. For ROUTE, Shape, ROUTE,
    // Group and n = 1, Shape lowers n to 0 and Group matches, giving index 3.
    for (int i = 0; i < e->childCount(); ++i)
        if (isNodeChild(e->getChild(i)) && n-- == 0)
            return i;
    return e->childCount();
}

int G3dBase::firstNodeIndex(const qwk::GenElem* e)
{
    return e ? nextNodeIndex(e, -1) : 0;
}

int G3dBase::nextNodeIndex(const qwk::GenElem* e, int i)
{
    if (!e)
        return 0;
    const int count = e->childCount();
    if (i >= count)
        return count;
    // A negative i starts the search at child 0, which is how firstNodeIndex uses it with -1. To
    // visit the node children, start at firstNodeIndex and go on from each result until it equals
    // the child count.
    for (int k = i < 0 ? 0 : i + 1; k < count; ++k)
        if (isNodeChild(e->getChild(k)))
            return k;
    return count;
}

int G3dBase::skipToNextNode(const qwk::GenElem* e, int i)
{
    if (e && i >= e->childCount())
        return i;
    return nextNodeIndex(e, i);
}

qwk::GenElem* G3dBase::firstNodeChild(qwk::GenElem* e)
{
    // Without a node child the index equals the child count, so this relies on getChild giving
    // null for that index.
    return e ? e->getChild(firstNodeIndex(e)) : nullptr;
}

void G3dBase::moveNodeChildUndoable(qwk::GenElem* e, int n, int m)
{
    if (!e)
        return;
    const int a = nodeChildIndex(e, n);
    const int b = nodeChildIndex(e, m);
    // Covers equal positions and also two positions both past the last node child, since each then
    // maps to the child count. No undo group is opened for them.
    if (a == b)
        return;
    e->beginUndoGroup();
    e->swapChild(a, e, b);
    e->endUndoGroup();
}

qwk::GenElem* G3dBase::insertNodeAt(qwk::GenElem* e, int index, const qwk::GenElem* node,
                                    const std::wstring& containerField)
{
    if (!e || !node || index == e->childCount())
        return nullptr;
    qwk::GenElem* copy = e->insertCopyAt(index, node);
    // The field name is set on the copy, so the caller's node keeps its own containerField.
    if (copy)
        copy->setContainerField(containerField);
    return copy;
}

qwk::GenElem* G3dBase::appendNodeAs(qwk::GenElem* e, const qwk::GenElem* node,
                                    const std::wstring& containerField)
{
    if (!e || !node)
        return nullptr;
    qwk::GenElem* copy = e->appendCopy(node);
    if (copy)
        copy->setContainerField(containerField);
    return copy;
}

void G3dBase::removeNodeChildren(qwk::GenElem* e)
{
    if (!e)
        return;
    bool removed = false;
    // The index moves on only past a child that stays, because a removal shifts the next child
    // into its place. From Shape, USE, Group: Shape goes, USE is now at 0 and stays, then Group at
    // 1 goes. A child whose removal fails is stepped over too, otherwise the loop would never end.
    for (int i = 0; i < e->childCount();) {
        const int id = e->getChild(i)->typeId();
        if ((isNodeTypeId(id) || id == kScriptType || id == kProtoInstanceType) && e->removeChildAt(i)) {
            removed = true;
            continue;
        }
        ++i;
    }
    // The DEF-name table may hold the nodes that left.
    if (removed)
        nodesRemovedBelow(e);
}

bool G3dBase::hasNodeTypeRecursive(const qwk::GenElem* e, const std::wstring& typeName)
{
    if (!e)
        return false;
    // The element itself counts, and an instance matches by its prototype's name. As non-nodes
    // have an empty type name, an empty typeName matches a Scene at once.
    if (nodeTypeName(e) == typeName)
        return true;
    for (int i = 0; i < e->childCount(); ++i) {
        const qwk::GenElem* child = e->getChild(i);
        // Only node children are followed, so nodes held in an instance's fieldValues are not
        // looked at, unlike in collectDefElemsIn.
        if (isNodeChild(child) && hasNodeTypeRecursive(child, typeName))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- searches by DEF

qwk::GenElem* G3dBase::findDefNodeInScope(qwk::GenElem* e, const std::wstring& name)
{
    if (!e || name.empty())
        return nullptr;
    for (int i = 0; i < e->childCount(); ++i) {
        qwk::GenElem* child = e->getChild(i);
        if (!isNodeChild(child))
            continue;
        // Each child is tested and then searched below before its next sibling, so the first match
        // in document order wins. A USE can match here as a direct child, while findNodeByDefBelow
        // passes over USE elements deeper down.
        if (child->defIs(name))
            return child;
        if (qwk::GenElem* found = findNodeByDefBelow(child, name))
            return found;
    }
    return nullptr;
}

namespace {

void collectDefElemsIn(qwk::GenElem* e, std::vector<qwk::GenElem*>& out)
{
    // A fieldValue is only a passage to the nodes inside it and is never listed itself. Adding the
    // element before visiting its children gives document order.
    if (e->typeId() != kFieldValueType && e->hasDEF())
        out.push_back(e);
    for (int i = 0; i < e->childCount(); ++i) {
        qwk::GenElem* child = e->getChild(i);
        // A fieldValue is not a node child, so it needs its own condition, and it is entered only
        // under an instance. Without it, named nodes given as an instance's field values would be
        // left out.
        if (G3dBase::isNodeChild(child) ||
            (child->typeId() == kFieldValueType && G3dBase::isProtoInstance(e)))
            collectDefElemsIn(child, out);
    }
}

} // namespace

void G3dBase::collectDefElems(qwk::GenElem* e, std::vector<qwk::GenElem*>& out)
{
    if (!e)
        return;
    collectDefElemsIn(e, out);
}

// ---------------------------------------------------------------- copies and flags

void G3dBase::copyFrom(qwk::GenElem* e, const qwk::GenElem* src)
{
    if (!e || !src)
        return;
    e->copyFrom(*src, src->parent(), false);
}

void G3dBase::clearModifiedFlags(qwk::GenElem* e)
{
    if (e)
        e->setModified(false);
}

qwk::GenElemListener* G3dBase::findListenerByName(const qwk::GenElem* e, const std::wstring& name)
{
    return e ? e->findListenerByName(name) : nullptr;
}

bool G3dBase::addAttrListener(qwk::GenElem* e, qwk::GenAttrListener* listener, const std::wstring& attrName)
{
    // The listener does the attaching, and its answer is the result; a null element or listener
    // gives false.
    return e && listener && listener->attachToAttr(e, attrName);
}

} // namespace vrml
