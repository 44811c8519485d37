/*
 * These tests check how CtrlQwkGrid looks by grabbing the widget into an image and reading single
 * pixels at positions computed from the cell geometry. The usual path is to fill the rows, show
 * and lay out the grid, bring it into the wanted state, and only then take the picture. The rules
 * for swatch fill, swatch text and cell colours are plain functions, so their tests call them
 * without a grid.
 */
#include "GridTestSupport.h"

#include "appframe/CtrlComboBox.h"
#include "appframe/CtrlVecPopup.h"
#include "appframe/GridCellColors.h"
#include "appframe/GridCellSwatch.h"

#include <QImage>
#include <gtest/gtest.h>

using gridtest::Row;
using gridtest::TestGrid;

namespace {

// The grid's picture and the position of a viewport point in it.
struct Picture {
    // The grab covers the whole widget, header and frame included, while cell positions are
    // relative to the viewport; the offset joins the two. Reading by widget coordinates needs one
    // image pixel per widget pixel.
    QImage image;
    QPoint offset;
    QColor at(QPoint viewportPoint) const { return image.pixelColor(viewportPoint + offset); }
};

// The picture is a snapshot: changes made to the grid afterwards do not show in it, so it is taken
// last.
Picture picture(CtrlQwkGrid& grid)
{
    Picture p;
    p.image = grid.grab().toImage();
    p.offset = grid.viewport()->mapTo(&grid, QPoint(0, 0));
    return p;
}

// The result is in viewport coordinates, as Picture::at expects, and follows the current scroll
// position.
QRect cellRectOf(const CtrlQwkGrid& grid, int row, int column)
{
    return QRect(grid.columnViewportPosition(column), grid.rowViewportPosition(row), grid.columnWidth(column),
                 grid.rowHeight(row));
}

// The size is set before the grid is shown and filled, and the pending events run last, so the
// geometry read afterwards is final.
void showGrid(TestGrid& grid, int width = 360, int height = 260)
{
    grid.resize(width, height);
    grid.show();
    grid.rebuild();
    // Lets the view lay out its scroll bars, as it has before any user click.
    QCoreApplication::processEvents();
}

TEST(GridCellSwatch, FillAndTextOfAColourRow)
{
    // A component in the 0 to 1 range is scaled by 255 and cut, not rounded: 0.5 gives 127.5 and
    // so 127.
    EXPECT_EQ(swatchFill(qwk::Color3F(0.5f, 0.0f, 1.0f)), QColor(127, 0, 255));
    // One component above 1 makes all three bytes.
    EXPECT_EQ(swatchFill(qwk::Color3F(255.0f, 128.0f, 0.5f)), QColor(255, 128, 0));
    // The 300 switches to byte values, which are then limited to 0 to 255, so -2 becomes 0.
    EXPECT_EQ(swatchFill(qwk::Color3F(300.0f, -2.0f, 0.0f)), QColor(255, 0, 0));
    // An exact zero is written as a bare 0, other components with three decimals. The alpha part
    // depends on the flag, not on the alpha value.
    EXPECT_EQ(swatchText(qwk::Color3F(0.5f, 0.0f, 1.0f), 1.0f, false), L"R = 0.500, G = 0, B = 1.000");
    EXPECT_EQ(swatchText(qwk::Color3F(0.5f, 0.0f, 1.0f), 0.25f, true),
              L"R = 0.500, G = 0, B = 1.000 alpha = 0.250");
}

TEST(CtrlQwkGridPaint, AColourRowFillsItsSwatchAndShowsNoCellText)
{
    TestGrid grid;
    Row row;
    row.texts = {L"diffuseColor", L"unused"};
    row.kind = 3;
    row.fieldType = 3;
    row.color = qwk::Color3F(0.5f, 0.0f, 1.0f);
    grid.rows = {row};
    // The second row gives its colour as bytes, so both scales go through the painting code as
    // well.
    row.color = qwk::Color3F(255.0f, 128.0f, 0.0f);
    grid.rows.push_back(row);
    showGrid(grid);
    const Picture p = picture(grid);
    for (int r = 0; r < 2; ++r) {
        const QRect cell = cellRectOf(grid, r, 1);
        // The swatch is taken as a square at the cell's left edge, two pixels less high than the
        // cell; half of that side gives its middle. A change to the swatch's size or place has to
        // be followed here.
        const QPoint swatchCentre(cell.left() + (cell.height() - 2) / 2, cell.center().y());
        EXPECT_EQ(p.at(swatchCentre), r == 0 ? QColor(127, 0, 255) : QColor(255, 128, 0));
    }
}

TEST(CtrlQwkGridPaint, TheEditingRowsFirstCellIsHighlightedWhereverTheSelectionIs)
{
    TestGrid grid;
    gridtest::fillKindRows(grid);
    showGrid(grid);
    // Selection and editing cell are put on different rows on purpose, so a highlight in row 1 can
    // come only from the editing cell.
    grid.selectRow(5);
    grid.setEditingCell(1, 1);
    grid.setFocus();
    const Picture p = picture(grid);
    const QRect first = cellRectOf(grid, 1, 0);
    // Sampled near the right edge, where the background is expected rather than a letter.
    EXPECT_EQ(p.at(QPoint(first.right() - 4, first.center().y())), grid.colors().highlight);
    const QRect other = cellRectOf(grid, 2, 0);
    EXPECT_EQ(p.at(QPoint(other.right() - 4, other.center().y())), grid.colors().window);
}

TEST(CtrlQwkGridPaint, AnOpenListDrawsItsCellInTheComboLook)
{
    TestGrid grid;
    gridtest::fillKindRows(grid);
    showGrid(grid);
    gridtest::clickCell(grid, 2, 1);
    ASSERT_NE(grid.openCombo(), nullptr);
    const Picture p = picture(grid);
    const QRect cell = cellRectOf(grid, 2, 1);
    // Right of the short text, left of the drop button: the white fill.
    EXPECT_EQ(p.at(QPoint(cell.left() + cell.width() / 2, cell.top() + 3)), QColor(Qt::white));
    // Inside the drop button, away from its frame and arrow.
    EXPECT_EQ(p.at(QPoint(cell.right() - 4, cell.top() + 3)), grid.colors().buttonFace);
    ASSERT_NE(grid.openCombo(), nullptr) << "painting without scrolling keeps the list open";
    grid.closeEditors();
    gridtest::settle();
}

TEST(CtrlQwkGridPaint, AnEmptyGridShowsItsEmptyTextOrOnlyTheWindowColour)
{
    // The same grid is painted with and without an empty text. Every viewport pixel is compared
    // with the window colour, so any stray line or leftover cell would be counted in the second
    // case.
    for (const wchar_t* text : {L"No fields", L""}) {
        TestGrid grid;
        grid.emptyText = text;
        showGrid(grid, 300, 200);
        const Picture p = picture(grid);
        const QRect area = grid.viewport()->rect();
        int other = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                other += p.at(QPoint(x, y)) != grid.colors().window ? 1 : 0;
        // The exact count depends on the font, so some ten differing pixels are enough to show
        // that text was drawn.
        if (*text)
            EXPECT_GT(other, 10);
        else
            EXPECT_EQ(other, 0);
    }
}

TEST(CtrlQwkGridPaint, ScrollingClosesAnOpenListOrPopupAtTheNextPaint)
{
    // Kind 2 opens a list, kinds 5 and 6 open the two vector popups.
    for (int kind : {2, 5, 6}) {
        SCOPED_TRACE(kind);
        TestGrid grid;
        // Forty rows in a view 150 pixels high leave room to scroll.
        for (int i = 0; i < 40; ++i) {
            Row row;
            row.texts = {L"row", L"value"};
            row.kind = kind;
            row.comboValues = {L"a"};
            grid.rows.push_back(row);
        }
        showGrid(grid, 300, 150);
        gridtest::clickCell(grid, 1, 1);
        const auto open = [&] { return grid.openCombo() || grid.openVec2() || grid.openVec3(); };
        ASSERT_TRUE(open());
        // Grabbing forces a paint. The first one, with the position unchanged, must not close the
        // editor.
        grid.grab();
        EXPECT_TRUE(open()) << "a paint without scrolling keeps it";
        grid.setVertScroll(5);
        // The scroll position has changed since the last paint, and this paint is what must notice
        // it and close the editor.
        grid.grab();
        EXPECT_FALSE(open());
        gridtest::settle();
    }
}

struct LookCase {
    const char* name;
    GridCellState state;
    // Pointers to members let the table name a colour role; the loop looks it up in the same
    // colours that were given to the rule.
    QColor GridColors::*text;
    QColor GridColors::*background;
    bool bold;
};

TEST(GridCellColors, OneRuleDecidesEachCellsColours)
{
    GridColors colors;
    colors.window = Qt::white;
    colors.windowText = Qt::black;
    colors.highlight = Qt::blue;
    colors.highlightText = Qt::yellow;
    colors.greyText = Qt::gray;
    colors.buttonFace = Qt::lightGray;
    const QColor rowText(10, 20, 30);
    const QColor rowBack(200, 210, 220);
    colors.light3D = rowText; // stand-ins for the row's own colours in the table
    colors.shadow3D = rowBack;

    // Builds a state with row data and the row's own colours, then applies the given edits from
    // left to right, so each case names just what differs.
    auto row = [&](auto... edits) {
        GridCellState s;
        s.hasRowData = true;
        s.rowText = rowText;
        s.rowBackground = rowBack;
        (edits(s), ...);
        return s;
    };
    const auto editing = [](GridCellState& s) { s.editingRowFirstCell = true; };
    const auto disabled = [](GridCellState& s) { s.enabled = false; };
    const auto selected = [](GridCellState& s) { s.selected = true; };
    const auto focused = [](GridCellState& s) { s.gridHasFocus = true; };
    const auto always = [](GridCellState& s) { s.showSelectionAlways = true; };
    const auto bold = [](GridCellState& s) { s.bold = true; };

    // Text and background are decided separately: a disabled editing row keeps grey text on the
    // highlight. A selection counts only when the grid has focus or the always flag is set, and in
    // the latter case without focus it takes the button colour.
    const LookCase cases[] = {
        {"no row data", GridCellState{}, &GridColors::windowText, &GridColors::window, false},
        {"row colours", row(), &GridColors::light3D, &GridColors::shadow3D, false},
        {"bold row", row(bold), &GridColors::light3D, &GridColors::shadow3D, true},
        {"editing row", row(editing), &GridColors::highlightText, &GridColors::highlight, false},
        {"disabled", row(disabled), &GridColors::greyText, &GridColors::shadow3D, false},
        {"disabled editing", row(disabled, editing), &GridColors::greyText, &GridColors::highlight, false},
        {"selected with focus", row(selected, focused), &GridColors::highlightText, &GridColors::highlight,
         false},
        {"selected, no focus", row(selected), &GridColors::light3D, &GridColors::shadow3D, false},
        {"selected, shown always", row(selected, always), &GridColors::windowText, &GridColors::buttonFace,
         false},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GridCellLook look = gridCellLook(c.state, colors);
        EXPECT_EQ(look.text, colors.*c.text);
        EXPECT_EQ(look.background, colors.*c.background);
        EXPECT_EQ(look.bold, c.bold);
    }
}

} // namespace

namespace {

// Nothing is shown or rebuilt between setting the palette and reading the colours, so the palette
// change itself must refresh the cache.
TEST(CtrlQwkGridPaint, ANewPaletteGivesTheCachedColours)
{
    TestGrid grid;
    QPalette palette = grid.palette();
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Highlight, QColor(4, 5, 6));
    grid.setPalette(palette);
    EXPECT_EQ(grid.colors().window, QColor(1, 2, 3));
    EXPECT_EQ(grid.colors().highlight, QColor(4, 5, 6));
}

} // namespace
