// Edits a field's value in the field-value dialog of its type and stores the
// result as one undo step: the Fields pane's dialog rows.
#pragma once

#include <string>

namespace vrml {
class G3dField;
}

// The value type's row of the field value table opens the dialog on a copy
// (an MFString's editor chosen by the node type) and stores the edited copy
// with the field's undoable setter after OK. False, nothing changed, after
// Cancel and for types without a dialog (node, vector-4 and matrix types).
bool editFieldInDialog(const vrml::G3dField& field, const std::wstring& nodeTypeName);
