/*
 * Reads the grid's colours from a palette and picks the text and background of a cell from them.
 * The GridColors filled by readGridColors are passed to gridCellLook, whose result depends only on
 * its two arguments. Its rules run in rising priority, later ones overwriting what earlier ones
 * set.
 */
#include "appframe/GridCellColors.h"

#include <QPalette>

GridColors readGridColors(const QPalette& palette)
{
    GridColors c;
    c.buttonFace = palette.color(QPalette::Active, QPalette::Button);
    c.light3D = palette.color(QPalette::Active, QPalette::Light);
    c.shadow3D = palette.color(QPalette::Active, QPalette::Dark);
    c.buttonFace2 = c.buttonFace;
    c.buttonShadow = c.shadow3D;
    c.buttonText = palette.color(QPalette::Active, QPalette::ButtonText);
    // Grey comes from the palette's Disabled group, the other colours from Active.
    c.greyText = palette.color(QPalette::Disabled, QPalette::Text);
    c.highlight = palette.color(QPalette::Active, QPalette::Highlight);
    c.highlightText = palette.color(QPalette::Active, QPalette::HighlightedText);
    c.window = palette.color(QPalette::Active, QPalette::Base);
    c.windowText = palette.color(QPalette::Active, QPalette::Text);
    return c;
}

GridCellLook gridCellLook(const GridCellState& state, const GridColors& colors)
{
    GridCellLook look;
    look.text = state.hasRowData ? state.rowText : colors.windowText;
    look.background = state.hasRowData ? state.rowBackground : colors.window;
    look.bold = state.hasRowData && state.bold;
    if (state.editingRowFirstCell) {
        look.text = colors.highlightText;
        look.background = colors.highlight;
    }
    // Changes the text alone, so a disabled row being edited keeps the highlight background in its
    // first cell.
    if (state.hasRowData && !state.enabled)
        look.text = colors.greyText;
    // Comes last, so a selected disabled row shows highlighted text instead of grey while the grid
    // has the focus.
    if (state.selected) {
        if (state.gridHasFocus) {
            look.text = colors.highlightText;
            look.background = colors.highlight;
        } else if (state.showSelectionAlways) {
            look.text = colors.windowText;
            look.background = colors.buttonFace;
        }
    }
    return look;
}
