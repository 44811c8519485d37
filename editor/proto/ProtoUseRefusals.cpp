/*
 * Guards renaming and removing prototype declarations: a declaration whose name still occurs as a
 * node type in the scope is refused with a message. Otherwise the rename dialog or the undoable
 * removal runs, and its result becomes the return value.
 */
#include "editor/proto/ProtoUseRefusals.h"

#include "editor/scene_dialogs/EditDlgNodeName.h"
#include "editui/FieldDialog.h"
#include "x3ddoc/G3dBase.h"

using vrml::G3dBase;

namespace {

// Instances anywhere in the scope count, also those in the bodies of other
// declarations and in the node-valued fields of other instances.
bool refusedInUse(qwk::GenElem* declaration, qwk::GenElem* scope, const wchar_t* text)
{
    // The search goes by the declaration's name, not its pointer, so a node counts as an instance
    // when its type name matches.
    if (!G3dBase::containsNodeOfType(scope, G3dBase::getName(declaration)))
        return false;
    FieldDialog::warn(text);
    return true;
}

} // namespace

bool canChangeProto(qwk::GenElem* protoDeclare, qwk::GenElem* scope)
{
    // The null test has to stand first: refusedInUse reads the name from the declaration.
    if (!protoDeclare ||
        refusedInUse(
            protoDeclare, scope,
            L"This Proto cannot be changed because it is being used in the scene.\nRemove it from the scene "
            L"first."))
        return false;
    return runRenameProto(protoDeclare, scope);
}

bool canRemoveProto(qwk::GenElem* protoDeclare, qwk::GenElem* scope)
{
    if (!protoDeclare ||
        refusedInUse(
            protoDeclare, scope,
            L"This Proto cannot be removed because it is being used in the scene.\nRemove it from the scene "
            L"first."))
        return false;
    // Removal looks the declaration up by name in the scope, so both must belong together.
    return G3dBase::removeProtoDeclareUndoable(scope, G3dBase::getName(protoDeclare));
}

bool canRemoveExternProto(qwk::GenElem* externProto, qwk::GenElem* scope)
{
    if (!externProto ||
        refusedInUse(
            externProto, scope,
            L"This ExternProto cannot be removed because it is being used in the scene.\nRemove it from the "
            L"scene first."))
        return false;
    return G3dBase::removeExternProtoUndoable(scope, G3dBase::getName(externProto));
}
