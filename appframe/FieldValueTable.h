// One row per field value type: how its value is edited in a dialog (read,
// dialog, undoable store), how a list of it is counted in a summary, and how
// typed text becomes a number of it. The fields pane, the default-value
// editor, the value summaries and the value grid all read these rows, so a
// value type behaves the same wherever it is edited or shown.
#pragma once

#include "appframe/ValueDialogs.h"

#include <optional>
#include <string>

namespace qwk {
class GenValue;
}
namespace vrml {
class G3dField;
}

struct FieldValueRow {
    int type; // a GenValue type code
    // Hands a copy of the field's value to the type's dialog under the title
    // and, after OK, stores the edited copy with the field's undoable setter.
    // Null for a type without a dialog.
    bool (*editInDialog)(vrml::G3dField& field, const std::wstring& title, const StringListStyle& strings);
    // The number of items of a list value; none when the value holds no list
    // of the type. Null for single values.
    std::optional<int> (*listCount)(const qwk::GenValue& value);
    // What a list summary counts: "1 color", "3 colors".
    const wchar_t* itemNoun;
    // One number of the type from typed text: the longest leading number, 0
    // without one, a float type rounded to single precision, an integer held
    // at the 32-bit limits. Null for types that take no typed number.
    double (*parseNumber)(const std::wstring& text);
    // Stores typed text with the undoable setter; null when typed text
    // stores nothing.
    bool (*storeText)(vrml::G3dField& field, const std::wstring& text);
};

// The row of the type code; null for types without one (nodes, vector-4 and
// matrix types among them).
const FieldValueRow* fieldValueRow(int type);

// The title of the dialog of a field: its name for single values,
// "MFVec3f - point" for lists.
std::wstring fieldDialogTitle(int type, const std::wstring& fieldName);

// How the entries of a string-list field are edited: MFUrl one line each;
// an MFString by its node: a Script's as script URLs, a field naming files as
// file names, else one line each for fields shown in the node dialogs and
// lines otherwise. Without a node (a field definition's value) one line each.
StringListStyle stringListStyle(int type, const std::wstring& nodeTypeName, const std::wstring& fieldName);

// Edits the field in the dialog of its type and stores the result as one undo
// step. False, nothing changed, after Cancel and for types without a dialog.
// nodeTypeName is the type of the node holding the field, "" for none.
bool editFieldValueInDialog(vrml::G3dField& field, const std::wstring& nodeTypeName);

// A chosen Boolean word: "true" or "TRUE", "false" or "FALSE"; false for any
// other text, value untouched.
bool parseBoolWord(const std::wstring& text, bool& value);
