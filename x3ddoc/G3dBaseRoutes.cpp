// ROUTE, IMPORT and EXPORT statements of a scope, and the registration of
// imports that brings the nodes of Inline scenes into the document's look-ups.
#include "x3dcatalog/G3dTypeIds.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/ImportedNodeStack.h"
#include "x3ddoc/NamedNodeStack.h"

namespace vrml {

namespace {

// Adds the statement at index childCount(), so it lands after every existing child of e. A null
// parent gives null, which lets the add methods check just the result instead of testing e first.
qwk::GenElem* appendStatement(qwk::GenElem* e, int typeId, const std::wstring& tag)
{
    return e ? e->addChild(typeId, tag, e->childCount(), L"", L"", L"", L"") : nullptr;
}

// Here i counts only children of the given type, not all children. With children ROUTE, IMPORT,
// IMPORT, asking for IMPORT 1 resolves to child index 2, and that index is what gets removed.
void removeNthOfType(qwk::GenElem* e, int typeId, int i)
{
    if (e)
        e->removeChildAt(e->findNthChildIndexByType(typeId, i));
}

} // namespace

// ---------------------------------------------------------------- routes

qwk::GenElem* G3dBase::addRoute(qwk::GenElem* e, const std::wstring& fromNode, const std::wstring& fromField,
                                const std::wstring& toNode, const std::wstring& toField)
{
    // The route stores DEF names, not pointers, so its ends are tied to nodes only by matching
    // text. The removal methods below compare those same names.
    qwk::GenElem* route = appendStatement(e, kRouteType, L"ROUTE");
    if (route) {
        setFromNode(route, fromNode);
        setFromField(route, fromField);
        setToNode(route, toNode);
        setToField(route, toField);
    }
    return route;
}

// Takes the nodes themselves and reduces them to their DEF names for addRoute. The null checks
// come before the undo group opens, so an early return never leaves a group open.
bool G3dBase::addRouteUndoable(qwk::GenElem* e, qwk::GenElem* fromNode, const std::wstring& fromField,
                               qwk::GenElem* toNode, const std::wstring& toField)
{
    if (!e || !fromNode || !toNode)
        return false;
    e->beginUndoGroup();
    const qwk::GenElem* route = addRoute(e, fromNode->getDEF(), fromField, toNode->getDEF(), toField);
    e->endUndoGroup();
    return route != nullptr;
}

// Removes every direct child ROUTE whose four parts all match, so duplicates of the same route go
// in one call. Routes nested deeper in the tree are not visited.
void G3dBase::removeRoute(qwk::GenElem* e, const std::wstring& fromNodeName,
                          const std::wstring& fromFieldName, const std::wstring& toNodeName,
                          const std::wstring& toFieldName)
{
    // The index advances only when nothing was removed, because a removal shifts later children
    // down. If children 1 and 2 both match, removing 1 moves the other into slot 1, where the next
    // pass tests it. A refused removal falls through to ++i, so the loop still ends.
    for (int i = 0; e && i < e->childCount();) {
        const qwk::GenElem* route = e->getChild(i);
        if (route->typeId() == kRouteType && fromNode(route) == fromNodeName &&
            fromField(route) == fromFieldName && toNode(route) == toNodeName &&
            toField(route) == toFieldName && e->removeChildAt(i))
            continue;
        ++i;
    }
}

void G3dBase::removeRouteUndoable(qwk::GenElem* e, const std::wstring& fromNode,
                                  const std::wstring& fromField, const std::wstring& toNode,
                                  const std::wstring& toField)
{
    if (!e)
        return;
    e->beginUndoGroup();
    removeRoute(e, fromNode, fromField, toNode, toField);
    e->endUndoGroup();
}

// Drops the routes directly under e that start or end at the node, whichever fields they use. The
// match is by DEF name, so call it while the node still carries the name its routes were written
// with.
void G3dBase::removeRoutesOfNode(qwk::GenElem* e, const qwk::GenElem* node)
{
    if (!e || !node)
        return;
    const std::wstring name = node->getDEF();
    for (int i = 0; i < e->childCount();) {
        const qwk::GenElem* route = e->getChild(i);
        if (route->typeId() == kRouteType && (fromNode(route) == name || toNode(route) == name) &&
            e->removeChildAt(i))
            continue;
        ++i;
    }
}

// ---------------------------------------------------------------- imports

void G3dBase::setExportedDef(qwk::GenElem* e, const std::wstring& name)
{
    if (!e)
        return;
    e->setAttrString(L"exportedDEF", name);
    // An AS name that is already set is kept; only an empty one defaults to the exported name.
    if (as(e).empty())
        setAs(e, name);
}

qwk::GenElem* G3dBase::addImport(qwk::GenElem* e, const std::wstring& inlineDefName,
                                 const std::wstring& exportedDefName, const std::wstring& asName)
{
    qwk::GenElem* import = appendStatement(e, kImportType, L"IMPORT");
    if (!import)
        return nullptr;
    setInlineDef(import, inlineDefName);
    setExportedDef(import, exportedDefName);
    setAs(import, asName);
    // Registration reads the inline and exported names back from the statement, so it must follow
    // the setters above. The IMPORT stays in the scope and is returned even when registration
    // finds no node.
    if (G3dDoc* doc = findG3dDoc(import))
        doc->registerImport(import);
    return import;
}

bool G3dBase::importNodeUndoable(qwk::GenElem* e, const std::wstring& inlineDefName,
                                 const std::wstring& exportedDefName, const std::wstring& asName)
{
    if (!e)
        return false;
    e->beginUndoGroup();
    const qwk::GenElem* import = addImport(e, inlineDefName, exportedDefName, asName);
    e->endUndoGroup();
    return import != nullptr;
}

// Changes just the AS name of an existing IMPORT and does not call registerImport again. The
// result is false when there is no such statement.
bool G3dBase::setImportAsUndoable(qwk::GenElem* e, int i, const std::wstring& asName)
{
    if (!e)
        return false;
    e->beginUndoGroup();
    qwk::GenElem* import = getImport(e, i);
    if (import)
        setAs(import, asName);
    e->endUndoGroup();
    return import != nullptr;
}

void G3dBase::removeImportUndoable(qwk::GenElem* e, int i)
{
    if (!e)
        return;
    e->beginUndoGroup();
    removeNthOfType(e, kImportType, i);
    e->endUndoGroup();
}

// Follows the import from the Inline's DEF name to its loaded scene, then to the document owning
// that scene. If any link is missing it returns silently and registers nothing.
void G3dDoc::registerImport(qwk::GenElem* import)
{
    if (!import)
        return;
    qwk::GenElem* inlineNode = namedNodes().find(G3dBase::inlineDef(import));
    qwk::GenElem* scene = inlineNode ? G3dBase::loadInlineScene(inlineNode) : nullptr;
    G3dDoc* loaded = scene ? G3dBase::findG3dDoc(scene) : nullptr;
    if (!loaded)
        return;
    // The Inline offers a node under the AS name of its EXPORT (its localDEF
    // when AS is empty); a name no EXPORT offers is taken as a DEF name.
    const std::wstring exported = G3dBase::exportedDef(import);
    // Starting from the exported name provides the fallback when the loop finds no match. For
    // EXPORT localDEF "Door_1" AS "Door", importing "Door" changes localName to "Door_1";
    // importing "Lamp" leaves it "Lamp".
    std::wstring localName = exported;
    const int exports = G3dBase::exportCount(scene);
    for (int i = 0; i < exports; ++i) {
        const qwk::GenElem* statement = G3dBase::getExport(scene, i);
        const std::wstring as = G3dBase::as(statement);
        // An EXPORT with a non-empty AS is matched by that name alone, not by its localDEF. The
        // first match wins, since the loop stops there.
        if ((as.empty() ? G3dBase::localDef(statement) : as) == exported) {
            localName = G3dBase::localDef(statement);
            break;
        }
    }
    // The search uses the local name, but the entry is filed under the exported name, the one the
    // IMPORT refers to.
    if (const qwk::GenElem* node = loaded->findNodeInScope(localName, scene))
        importedNodes().addCopy(node, exported);
}

// ---------------------------------------------------------------- exports

qwk::GenElem* G3dBase::addExport(qwk::GenElem* e, const std::wstring& localDefName,
                                 const std::wstring& asName)
{
    // Unlike addImport, this only writes the statement: localDefName is not checked against the
    // nodes in scope, and nothing is registered.
    qwk::GenElem* exported = appendStatement(e, kExportType, L"EXPORT");
    if (exported) {
        setLocalDef(exported, localDefName);
        setAs(exported, asName);
    }
    return exported;
}

bool G3dBase::addExportUndoable(qwk::GenElem* e, const std::wstring& localDefName, const std::wstring& asName)
{
    if (!e)
        return false;
    e->beginUndoGroup();
    const qwk::GenElem* exported = addExport(e, localDefName, asName);
    e->endUndoGroup();
    return exported != nullptr;
}

bool G3dBase::setExportAsUndoable(qwk::GenElem* e, int i, const std::wstring& asName)
{
    if (!e)
        return false;
    e->beginUndoGroup();
    // The lookup can fail after the group has opened, so the null case skips the change but still
    // reaches endUndoGroup.
    qwk::GenElem* exported = getExport(e, i);
    if (exported)
        setAs(exported, asName);
    e->endUndoGroup();
    return exported != nullptr;
}

// The index counts EXPORT statements only, as removeNthOfType expects, so it shifts for later
// exports after each removal.
void G3dBase::removeExportUndoable(qwk::GenElem* e, int i)
{
    if (!e)
        return;
    e->beginUndoGroup();
    removeNthOfType(e, kExportType, i);
    e->endUndoGroup();
}

} // namespace vrml
