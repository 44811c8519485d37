// Edits a field's value in the field-value dialog of its type and stores the
// result as one undo step: the Fields pane's dialog rows.
#pragma once

#include <string>

namespace vrml {
class G3dField;
}

// Hands a copy of the value to the type's entry function (an MFString by the
// node type: Script URLs, a file-name list, or plain strings) and stores the
// edited copy with the field's undoable setter after OK. False, nothing
// changed, after Cancel and for types without a dialog (node and vector-4 and
// matrix types among them).
bool editFieldInDialog(const vrml::G3dField& field, const std::wstring& nodeTypeName);
// The dialog's title: the field name for single values, "MFVec3f - point"
// for lists.
std::wstring fieldDialogTitle(const vrml::G3dField& field);
