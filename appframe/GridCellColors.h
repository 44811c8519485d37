// Which colours a grid cell is drawn in: the grid's cached system colours and
// the one rule that picks a cell's text and background from its state.
#pragma once

#include <QColor>

class QPalette;

// The eleven system colours the grid caches, read from the widget's palette
// at construction and on every palette change.
struct GridColors {
    QColor buttonFace;
    QColor light3D;
    QColor shadow3D;
    QColor buttonFace2;
    QColor buttonShadow;
    QColor buttonText;
    QColor greyText;
    QColor highlight;
    QColor highlightText;
    QColor window;
    QColor windowText;
};

GridColors readGridColors(const QPalette& palette);

// What the rule looks at for one cell.
struct GridCellState {
    bool hasRowData = false;
    QColor rowText; // the row data's colours (used when hasRowData)
    QColor rowBackground;
    bool enabled = true;
    bool bold = false;
    bool editingRowFirstCell = false;
    bool selected = false;
    bool gridHasFocus = false;
    bool showSelectionAlways = false;
};

struct GridCellLook {
    QColor text;
    QColor background;
    bool bold = false;
};

// Row colours (window colours without row data); the editing row's first cell
// in highlight colours; a disabled row's text grey; a selected row in highlight
// colours with the focus, without it in window text on button face when the
// grid shows its selection always, else in the colours so far.
GridCellLook gridCellLook(const GridCellState& state, const GridColors& colors);
