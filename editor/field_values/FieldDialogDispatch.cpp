/*
 * Hands a local copy of the caller's const field to the value dialog and returns its answer.
 */
#include "editor/field_values/FieldDialogDispatch.h"

#include "appframe/FieldValueTable.h"
#include "x3ddoc/G3dField.h"

bool editFieldInDialog(const vrml::G3dField& field, const std::wstring& nodeTypeName)
{
    vrml::G3dField edited = field;
    return editFieldValueInDialog(edited, nodeTypeName);
}
