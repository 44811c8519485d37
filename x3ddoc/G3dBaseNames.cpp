// DEF names and USE elements: naming and renaming nodes with the statements
// that refer to them, creating USE elements and looking names up.
#include "docmodel/GenAttr.h"
#include "docmodel/GenUndoMan.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/NamedNodeStack.h"

#include <unordered_set>
#include <vector>

namespace vrml {

namespace {

// The scope element itself when it is one, else its nearest scope above.
qwk::GenElem* scopeAtOrAbove(qwk::GenElem* e)
{
    return G3dBase::isScope(e) ? e : G3dBase::getScope(e);
}

// The document whose DEF-name table covers the scope: the table covers its
// document's edit scope only, and takes no element of another scope.
G3dDoc* tableDocOf(qwk::GenElem* scope)
{
    // The comparison with editScope keeps scopes such as prototype bodies, which are not the edit
    // scope, from touching a table that does not cover them.
    G3dDoc* doc = scope ? G3dBase::findG3dDoc(scope) : nullptr;
    return doc && doc->editScope() == scope ? doc : nullptr;
}

const std::wstring kDefName = L"DEF";

// True when storing the node's DEF again would reach nobody: no undo
// record, no listener of the node, none of its DEF attribute but the node.
bool nobodyHearsDef(qwk::GenElem* node)
{
    // An undo recording or any listener on the node rules the shortcut in setNodeDef out, since
    // they would have to learn of the change.
    if ((node->undoMan() && node->undoMan()->isRecording()) || !node->listeners().empty())
        return false;
    // The node itself hears its DEF without a place in the list.
    const qwk::GenAttr* def = node->viewAttr(kDefName);
    return !def || def->listeners().empty();
}

// Looks at the direct children of the scope alone. An empty newName removes the statements that
// refer to oldName instead of renaming them.
void renameReferences(qwk::GenElem* scope, const std::wstring& oldName, const std::wstring& newName)
{
    // Without this test, statements whose name is empty would match a node that had no name
    // before.
    if (oldName.empty())
        return;
    for (int i = 0; i < scope->childCount();) {
        qwk::GenElem* child = scope->getChild(i);
        const int id = child->typeId();
        const bool importNamed = id == kImportType && G3dBase::as(child) == oldName;
        const bool exportNamed = id == kExportType && G3dBase::localDef(child) == oldName;
        // Both ends are tested separately, as a route may start and end at the same node and then
        // needs both names changed.
        const bool routeFrom = id == kRouteType && G3dBase::fromNode(child) == oldName;
        const bool routeTo = id == kRouteType && G3dBase::toNode(child) == oldName;
        if (newName.empty()) {
            // After a removal the next child moves to position i, so the index stays. If the
            // removal fails, control reaches the increment and the loop still ends.
            if ((importNamed || exportNamed || routeFrom || routeTo) && scope->removeChildAt(i))
                continue;
        } else {
            if (importNamed)
                G3dBase::setAs(child, newName);
            if (exportNamed)
                G3dBase::setLocalDef(child, newName);
            if (routeFrom)
                G3dBase::setFromNode(child, newName);
            if (routeTo)
                G3dBase::setToNode(child, newName);
        }
        ++i;
    }
}

// Creates the USE element and, when the scope around the parent is the one its document's table
// covers, enters it there so that later renames reach it.
qwk::GenElem* newUse(qwk::GenElem* parent, int index, const std::wstring& name,
                     const std::wstring& containerField)
{
    if (!parent)
        return nullptr;
    qwk::GenElem* use = parent->addChild(kUseType, L"USE", index, containerField, name, L"", L"");
    if (!use)
        return nullptr;
    // A USE keeps the name it refers to where other nodes keep their own DEF, which is why
    // look-ups by name have to tell the two apart.
    use->setDEF(name);
    if (G3dDoc* doc = tableDocOf(scopeAtOrAbove(parent)))
        doc->namedNodes().addNode(use);
    return use;
}

qwk::GenElem* newUseInScope(qwk::GenElem* scope, qwk::GenElem* parent, int index, const std::wstring& name,
                            const std::wstring& containerField)
{
    qwk::GenElem* use = newUse(parent, index, name, containerField);
    if (!use)
        return nullptr;
    use->setDEF(name);
    use->setContainerField(containerField);
    // newUse has gone by the scope around the parent; this goes by the scope the caller names.
    if (G3dDoc* doc = tableDocOf(scope))
        doc->namedNodes().addNode(use);
    return use;
}

} // namespace

// ---------------------------------------------------------------- giving names

bool G3dBase::setNodeDef(qwk::GenElem* scope, qwk::GenElem* node, const std::wstring& newName)
{
    // An invalid name is refused before anything changes.
    if (!node || isInvalidDefName(newName))
        return false;
    // Read before the node is changed, because the table and the referring statements are still to
    // be found under this name.
    const std::wstring oldName = node->getDEF();
    if (newName == oldName)
        return true;
    // Null when the table does not cover the scope; the node and the statements are then changed
    // without it.
    G3dDoc* doc = tableDocOf(scope);
    // The table is brought up to date first, so that the USE elements follow
    // the rename whatever happened to the tree since it was last read.
    if (doc && !doc->namedNodes().isUpToDate())
        doc->namedNodes().rebuild();
    node->setDEF(newName);
    // A first name that nobody listens for can be entered directly. If the node had a name before,
    // someone hears the change, or enterFirstName declines, the full rename runs.
    if (doc && !(oldName.empty() && nobodyHearsDef(node) && doc->namedNodes().enterFirstName(node, newName)))
        doc->namedNodes().rename(node, oldName, newName);
    // Without a scope just the node is renamed. With one, routes, imports and exports follow:
    // renaming A to B turns a route from A into a route from B.
    if (scope)
        renameReferences(scope, oldName, newName);
    return true;
}

bool G3dBase::setNodeDefUndoable(qwk::GenElem* scope, qwk::GenElem* node, const std::wstring& name)
{
    // The group is opened on the scope, so the node's new name and the changed statements are
    // undone together.
    if (scope)
        scope->beginUndoGroup();
    setNodeDef(scope, node, name);
    if (scope)
        scope->endUndoGroup();
    return true;
}

bool G3dBase::setDefUndoable(qwk::GenElem* node, const std::wstring& name)
{
    // Requires a scope above the node and changes nothing without one.
    qwk::GenElem* scope = getScope(node);
    if (!scope)
        return false;
    node->beginUndoGroup();
    setNodeDef(scope, node, name);
    node->endUndoGroup();
    return true;
}

// ---------------------------------------------------------------- USE elements

qwk::GenElem* G3dBase::addUseNode(qwk::GenElem* parent, const std::wstring& name,
                                  const std::wstring& containerField)
{
    return parent ? newUse(parent, parent->childCount(), name, containerField) : nullptr;
}

qwk::GenElem* G3dBase::insertUseNode(qwk::GenElem* parent, int index, const std::wstring& name,
                                     const std::wstring& containerField)
{
    return newUse(parent, index, name, containerField);
}

qwk::GenElem* G3dBase::addUseNodeTo(qwk::GenElem* scope, qwk::GenElem* parent, const std::wstring& name,
                                    const std::wstring& containerField)
{
    return parent ? newUseInScope(scope, parent, parent->childCount(), name, containerField) : nullptr;
}

qwk::GenElem* G3dBase::insertUseNodeTo(qwk::GenElem* scope, int index, qwk::GenElem* parent,
                                       const std::wstring& name, const std::wstring& containerField)
{
    return newUseInScope(scope, parent, index, name, containerField);
}

// Tells whether a USE of this name below parent would close a loop. If A holds a USE of B, and B
// holds parent, then a USE of A is refused: the walk goes from A over the USE to B and arrives at
// parent.
bool G3dBase::useWouldHoldItself(qwk::GenElem* parent, const std::wstring& name)
{
    qwk::GenElem* scope = parent ? scopeAtOrAbove(parent) : nullptr;
    qwk::GenElem* named = scope ? findNodeByDef(scope, name) : nullptr;
    if (!named)
        return false;
    // Every element the named node holds, the nodes its USEs name included.
    std::vector<qwk::GenElem*> pending{named};
    // Each element enters the list once, which saves repeated work and ends the walk even if the
    // USE references already form a loop.
    std::unordered_set<const qwk::GenElem*> reached{named};
    while (!pending.empty()) {
        qwk::GenElem* e = pending.back();
        pending.pop_back();
        if (e == parent)
            return true;
        // A USE is followed to the node it names, and its own children are not walked.
        if (isUse(e)) {
            qwk::GenElem* node = findNodeByDef(scope, e->getDEF());
            if (node && reached.insert(node).second)
                pending.push_back(node);
            continue;
        }
        for (int i = 0; i < e->childCount(); ++i)
            if (qwk::GenElem* child = e->getChild(i); reached.insert(child).second)
                pending.push_back(child);
    }
    return false;
}

qwk::GenElem* G3dBase::addUseNodeUndoable(qwk::GenElem* parent, const std::wstring& name)
{
    // The loop test comes before the undo group, so a refused USE leaves no group behind.
    if (!parent || useWouldHoldItself(parent, name))
        return nullptr;
    parent->beginUndoGroup();
    qwk::GenElem* use = addUseNode(parent, name, L"");
    parent->endUndoGroup();
    return use;
}

qwk::GenElem* G3dBase::insertUseNodeUndoable(qwk::GenElem* parent, int n, const std::wstring& name)
{
    if (!parent || useWouldHoldItself(parent, name))
        return nullptr;
    parent->beginUndoGroup();
    // The caller's n is a position among nodes, and nodeChildIndex turns it into a position among
    // all children.
    qwk::GenElem* use = insertUseNode(parent, nodeChildIndex(parent, n), name, L"");
    parent->endUndoGroup();
    return use;
}

// ---------------------------------------------------------------- look-ups

qwk::GenElem* G3dBase::findNodeByDef(qwk::GenElem* scope, const std::wstring& name)
{
    G3dDoc* doc = findG3dDoc(scope);
    return doc ? doc->findNodeInScope(name, scope) : nullptr;
}

// Searches the tree itself depth first, without the document's table, and gives the first match,
// starting with e.
qwk::GenElem* G3dBase::findNodeByDefBelow(qwk::GenElem* e, const std::wstring& name)
{
    if (!e)
        return nullptr;
    // A USE carries the name it refers to, so it must be passed over or it would be taken for the
    // named node.
    if (!isUse(e) && e->defIs(name))
        return e;
    for (int i = 0; i < e->childCount(); ++i) {
        qwk::GenElem* child = e->getChild(i);
        if (isNodeChild(child))
            if (qwk::GenElem* found = findNodeByDefBelow(child, name))
                return found;
    }
    // The nodes in the fields of an instance stand one level deeper, inside fieldValue children,
    // and are searched after its direct node children.
    if (isProtoInstance(e)) {
        for (int i = 0; i < e->childCount(); ++i) {
            qwk::GenElem* value = e->getChild(i);
            if (value->typeId() != kFieldValueType)
                continue;
            for (int k = 0; k < value->childCount(); ++k) {
                qwk::GenElem* child = value->getChild(k);
                if (isNodeChild(child))
                    if (qwk::GenElem* found = findNodeByDefBelow(child, name))
                        return found;
            }
        }
    }
    return nullptr;
}

// Reads the name through getDEF and looks it up in the scope above the element; an unnamed element
// gives null.
qwk::GenElem* G3dBase::defNodeOfUse(qwk::GenElem* e)
{
    G3dDoc* doc = findG3dDoc(e);
    qwk::GenElem* scope = getScope(e);
    const std::wstring name = e ? e->getDEF() : std::wstring();
    if (!doc || !scope || name.empty())
        return nullptr;
    return doc->findNodeInScope(name, scope);
}

// Appends to out, and adds nothing for a scope the table does not cover. getDefNodes clears the
// list first.
void G3dBase::collectDefNodes(qwk::GenElem* scope, std::vector<qwk::GenElem*>& out)
{
    if (G3dDoc* doc = tableDocOf(scope))
        doc->namedNodes().collectDefNodes(out);
}

void G3dBase::getDefNodes(qwk::GenElem* scope, std::vector<qwk::GenElem*>& out)
{
    out.clear();
    collectDefNodes(scope, out);
}

// A scope that is not its document's edit scope gives 0, even if nodes in it have names.
int G3dBase::defNameCount(qwk::GenElem* scope)
{
    G3dDoc* doc = tableDocOf(scope);
    return doc ? doc->namedNodes().nameCount() : 0;
}

int G3dBase::getDefNameCount(qwk::GenElem* scope)
{
    return defNameCount(scope);
}

} // namespace vrml
