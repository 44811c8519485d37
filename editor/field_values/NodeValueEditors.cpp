/*
 * Turns the answers of the node dialogs into undoable document changes. The single-node editor
 * asks first and then makes at most one change, while the list editor leaves the changes to its
 * dialog.
 */
#include "editor/field_values/NodeValueEditors.h"

#include "editor/field_values/FdDlgMFNode.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dField.h"

using vrml::G3dBase;

bool editSFNodeValue(const std::wstring& parentTypeName, const vrml::G3dField& field, bool allTypes,
                     qwk::GenElem* root)
{
    std::wstring type;
    qwk::GenElem* named = nullptr;
    // The field may be a null handle, which has no name to ask for.
    const std::wstring fieldName = field ? field.getName() : std::wstring();
    if (!chooseNodeType(type, named, parentTypeName, fieldName, allTypes, root, true, true))
        return false;
    // Without a parent type the choice is a new root node of the scope.
    const bool intoField = !parentTypeName.empty();
    vrml::G3dField target = field;
    // Tested before the type, because a named node comes with an empty type name that would
    // otherwise be taken for a type to create.
    if (named) {
        const std::wstring def = G3dBase::getDef(named);
        if (intoField)
            target.setUseNodeUndoable(def);
        else
            G3dBase::addUseNodeUndoable(root, def);
    } else if (type != L"NULL") {
        if (intoField)
            target.setNewNodeUndoable(type);
        else
            G3dBase::createNodeUndoable(root, type);
    } else if (intoField) {
        // Set NULL reaches the field as type id 0. For a root node no branch applies, so nothing
        // changes and the result is still true.
        target.setNewNodeOfTypeUndoable(0);
    }
    return true;
}

bool editMFNodeValue(const std::wstring& fieldName, const std::wstring& parentTypeName,
                     const vrml::G3dField& field, qwk::GenElem* root)
{
    FdDlgMFNode dialog(L"MFNode - " + fieldName, parentTypeName, field, root);
    return runFieldDialog(dialog);
}
