// The data of one row of a CtrlQwkGrid: how the row is drawn and which editor
// a click on its value cells opens. Owned by the grid.
#pragma once

#include <QColor>

struct QwkGridItemData {
    bool enabled = true;    // false: grey texts, and a click opens no editor
    bool bold = false;      // texts in the current font at weight 700
    int image = -1;         // index into the grid's row images; -1 draws none
    QColor textColor;       // the window-text colour when the row data was made
    QColor backgroundColor; // the window colour then
    int userValue = 0;      // what the model gave for the row
    int editorKind = 0;     // the model's getEditorKind at the rebuild
};
