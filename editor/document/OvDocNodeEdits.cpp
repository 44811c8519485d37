// The editor document's node edits: thin compositions of the scene
// document's undoable operations and the node pickers.
#include "editor/document/OvDoc.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editor/field_values/NodeValueEditors.h"
#include "editor/scene_dialogs/EditDlgNodeName.h"

#include "docmodel/GenValue.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

using vrml::G3dBase;

// Returns the new root element, or null when there is no scope, the picker returns false or "NULL"
// was picked.
qwk::GenElem* OvDoc::addRoot()
{
    qwk::GenElem* scope = getEditScope();
    if (!scope)
        return nullptr;
    std::wstring type;
    qwk::GenElem* named = nullptr;
    // No parent type and no field: the types that may be root nodes.
    if (!chooseNodeType(type, named, L"", L"", false, scope, false, true))
        return nullptr;
    // A picked named node takes precedence over the type: it enters as a USE of its DEF name, so
    // the original stays where it is.
    if (named)
        return G3dBase::addUseNodeUndoable(scope, G3dBase::getDef(named));
    if (type == L"NULL")
        return nullptr;
    return G3dBase::createNodeUndoable(scope, type);
}

// newNode is filled in for a single-node field only. After a successful multi-node edit it is
// still null, because the list dialog can add several nodes or none; callers must go by the
// result, not by newNode.
bool OvDoc::addChild(qwk::GenElem* node, const vrml::G3dField& field, qwk::GenElem*& newNode)
{
    newNode = nullptr;
    qwk::GenElem* scope = getEditScope();
    const std::wstring parentType = node ? G3dBase::getNodeTypeName(node) : std::wstring();
    // An empty field is not asked for its type; 0 stands in for it.
    switch (field ? field.type() : 0) {
    case qwk::kTypeSFNode:
        if (!editSFNodeValue(parentType, field, false, scope))
            return false;
        newNode = field.getNode();
        return true;
    case qwk::kTypeMFNode:
        return editMFNodeValue(field.getName(), parentType, field, scope);
    default:
        return false;
    }
}

bool OvDoc::removeNodeFromField(const vrml::G3dField& field, qwk::GenElem* node)
{
    if (!field)
        return false;
    // The parameter is const, so the undoable calls are made on a local copy of the field handle.
    vrml::G3dField target = field;
    // A single-node field has one value, so the node argument is not consulted here; only a
    // multi-node field needs it to know which entry to delete.
    if (field.type() == qwk::kTypeSFNode)
        target.setNewNodeOfTypeUndoable(0);
    else if (field.type() == qwk::kTypeMFNode)
        target.deleteNodeUndoable(node);
    return true;
}

void OvDoc::removeRoot(qwk::GenElem* node)
{
    if (qwk::GenElem* scope = getEditScope(); scope && node)
        G3dBase::deleteNodeUndoable(scope, node);
}

bool OvDoc::copyNode(qwk::GenElem* node, qwk::GenElem* treeRoot)
{
    vrml::G3dDoc* doc = document();
    return doc && doc->copyNode(node, treeRoot);
}

bool OvDoc::cutNode(const vrml::G3dField& field, qwk::GenElem* node, qwk::GenElem* treeRoot)
{
    vrml::G3dDoc* doc = document();
    return doc && doc->cutNodeUndoable(field, node, treeRoot);
}

bool OvDoc::pasteNode(qwk::GenElem* target, qwk::GenElem* treeRoot)
{
    vrml::G3dDoc* doc = document();
    return doc && doc->pasteUndoable(target, treeRoot);
}

bool OvDoc::canPaste(qwk::GenElem* target, qwk::GenElem* treeRoot) const
{
    vrml::G3dDoc* doc = document();
    return doc && doc->canPasteInto(target, treeRoot);
}

bool OvDoc::renameNode(qwk::GenElem* node, qwk::GenElem* treeRoot)
{
    return runRenameNode(node, treeRoot);
}
