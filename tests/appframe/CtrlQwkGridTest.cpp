/*
 * These tests cover how CtrlQwkGrid takes its contents from a model, keeps the cell texts, and
 * opens, stores and closes its editors. TestGrid plays the model: it serves the rows and logs the
 * calls the grid makes to it, so a test can tell a stored edit from a cancelled one. Most tests
 * show the grid, open an editor with a real click, act on it, and then look at the log, the held
 * texts and the open editor. Closed editors may live on until pending work has run, which is why
 * settle follows before their deletion is checked.
 */
#include "GridTestSupport.h"

#include "appframe/CtrlComboBox.h"
#include "appframe/CtrlEdit.h"
#include "appframe/CtrlVecPopup.h"
#include "appframe/QtText.h"

#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <gtest/gtest.h>

using gridtest::Row;
using gridtest::TestGrid;

namespace {

// A count of zero or less gives an empty text.
std::wstring repeated(const std::wstring& unit, int times)
{
    std::wstring text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

TEST(CtrlQwkGrid, RebuildTakesColumnsAndRowsFromTheModelAndCutsLongTexts)
{
    TestGrid grid;
    grid.titles = {repeated(L"T", 40), L"Value"};
    Row longRow;
    // 98 letters, then a two-byte character: the cut at 99 characters keeps it whole.
    longRow.texts = {repeated(L"a", 98) + L"\xC3\xA9" + L"tail", L"plain"};
    Row colorRow;
    colorRow.texts = {L"diffuseColor", L"0.5 0 1"};
    colorRow.fieldType = 3;
    colorRow.kind = 3;
    // Copies the colour row, so the two differ in field type alone and both must lose their cell
    // text.
    Row rgbaRow = colorRow;
    rgbaRow.fieldType = 5;
    grid.rows = {longRow, colorRow, rgbaRow};
    grid.rebuild();

    // The 40-letter title is cut to 29 characters.
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString().size(), 29);
    EXPECT_EQ(grid.columnWidth(1), 200);
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cellText(0, 0), repeated(L"a", 98) + L"\xC3\xA9");
    EXPECT_EQ(grid.cellText(0, 1), L"plain");
    // The model does have a text for this cell; the grid holds an empty one because colour rows
    // show a swatch instead.
    EXPECT_EQ(grid.cellText(1, 1), L"");
    EXPECT_EQ(grid.cellText(2, 1), L"");
    // Matches the three rows, one call for each.
    EXPECT_EQ(grid.afterCellEditCount, 3);
    // A rebuild leaves no cell being edited.
    EXPECT_EQ(grid.editingRow(), -1);
    EXPECT_EQ(grid.editingColumn(), -1);
    EXPECT_NE(grid.getRowData(2), nullptr);
    EXPECT_EQ(grid.getRowData(2)->editorKind, 3);
    // Row data exists for rows 0 to 2; an index past either end gives null, so callers have to
    // check.
    EXPECT_EQ(grid.getRowData(3), nullptr);
    EXPECT_EQ(grid.getRowData(-1), nullptr);
}

TEST(CtrlQwkGrid, PaintingUsesTheHeldTextsAndOnlyRedrawCellAsksTheModel)
{
    TestGrid grid;
    gridtest::showKindRows(grid, 320, 240);
    // Painting must work from the held texts alone, so the log stays empty.
    grid.grab();
    EXPECT_TRUE(grid.calls.empty());

    grid.redrawCell(2, 1); // not the editing row
    EXPECT_TRUE(grid.calls.empty());
    grid.setEditingCell(2, 1);
    // Changes the model behind the grid's back. The held text stays old until redrawCell asks for
    // this one cell again.
    grid.rows[2].texts[1] = L"changed";
    EXPECT_TRUE(grid.redrawCell(2, 1));
    EXPECT_EQ(grid.calls, std::vector<std::string>{"getCellText 2 1"});
    EXPECT_EQ(grid.cellText(2, 1), L"changed");
    // Row 8 is not the editing row, so nothing is redrawn and the result is false.
    EXPECT_FALSE(grid.redrawCell(8, 1));
}

struct ClickCase {
    const char* name;
    int row;
    int column;
    bool disabled;
    const char* opened; // "none", "edit", "combo", "dialog", "vec2", "vec3"
};

// In the rows used here the row number equals the editor kind. Kinds 0 and 7 open nothing, and
// neither does the first column or a disabled row.
constexpr ClickCase kClickCases[] = {
    {"first column", 1, 0, false, "none"}, {"disabled row", 1, 1, true, "none"},
    {"kind 0", 0, 1, false, "none"},       {"kind 7", 7, 1, false, "none"},
    {"kind 1", 1, 1, false, "edit"},       {"kind 2", 2, 1, false, "combo"},
    {"kind 3", 3, 1, false, "dialog"},     {"kind 4", 4, 1, false, "dialog"},
    {"kind 5", 5, 1, false, "vec2"},       {"kind 6", 6, 1, false, "vec3"},
};

// Names the open editor. Dialogs leave no widget behind, so they are recognised from the call log,
// and only after the widgets were checked. An old editInDialog entry would still count, so the log
// must be fresh.
std::string openedEditor(const TestGrid& grid)
{
    if (grid.openEdit())
        return "edit";
    if (grid.openCombo())
        return "combo";
    if (grid.openVec2())
        return "vec2";
    if (grid.openVec3())
        return "vec3";
    for (const std::string& call : grid.calls)
        if (call.rfind("editInDialog", 0) == 0)
            return "dialog";
    return "none";
}

TEST(CtrlQwkGrid, ALeftClickMovesTheEditingCellAndOpensTheRowsEditor)
{
    for (const ClickCase& c : kClickCases) {
        SCOPED_TRACE(c.name);
        TestGrid grid;
        gridtest::showKindRows(grid);
        // Changes the row data the grid already holds; a later rebuild would replace it.
        grid.getRowData(c.row)->enabled = !c.disabled;
        gridtest::clickCell(grid, c.row, c.column);
        // The editing cell moves even when the click opens nothing, as on a disabled row.
        EXPECT_EQ(grid.editingRow(), c.row);
        EXPECT_EQ(grid.editingColumn(), c.column);
        EXPECT_EQ(openedEditor(grid), c.opened);
        if (std::string(c.opened) == "dialog") {
            const std::string call = "editInDialog " + TestGrid::cell(c.row, 1);
            // Exactly one call, so a single click must not ask for the dialog twice.
            EXPECT_EQ(std::count(grid.calls.begin(), grid.calls.end(), call), 1);
        }
        if (std::string(c.opened) == "edit") {
            EXPECT_EQ(grid.openEdit()->text(), QString("value1"));
            // The whole text is selected, so typing replaces it.
            EXPECT_EQ(grid.openEdit()->selectedText(), QString("value1"));
            // Accepts a missing focus widget, since a test window may never become active.
            EXPECT_TRUE(grid.openEdit()->hasFocus() || !QApplication::focusWidget());
        }
        EXPECT_TRUE(grid.selectionModel()->selectedRows().isEmpty()) << "a click never selects";
    }
}

TEST(CtrlQwkGrid, VectorPopupsOpenOnlyWhenTheRowHasAValue)
{
    TestGrid grid;
    gridtest::fillKindRows(grid);
    // Without a value there is nothing for the popup to edit, so the click only moves the editing
    // cell.
    grid.rows[5].hasVector = false;
    grid.rows[6].hasVector = false;
    grid.resize(360, 260);
    grid.show();
    grid.rebuild();
    gridtest::clickCell(grid, 5, 1);
    EXPECT_EQ(grid.openVec2(), nullptr);
    gridtest::clickCell(grid, 6, 1);
    EXPECT_EQ(grid.openVec3(), nullptr);
    EXPECT_EQ(grid.editingRow(), 6);
}

TEST(CtrlQwkGrid, ASecondClickOnTheCellClosesItsListOrPopupAndOpensNothing)
{
    for (int row : {2, 5, 6}) {
        SCOPED_TRACE(row);
        TestGrid grid;
        gridtest::showKindRows(grid);
        gridtest::clickCell(grid, row, 1);
        ASSERT_NE(openedEditor(grid), "none");
        // The click that closes the editor must not go on to open it again on the same cell.
        gridtest::clickCell(grid, row, 1);
        EXPECT_EQ(openedEditor(grid), "none");
        gridtest::settle();
    }
}

TEST(CtrlQwkGrid, ClickingAnotherCellStoresTheOpenEditBoxFirst)
{
    TestGrid grid;
    gridtest::showKindRows(grid);
    gridtest::clickCell(grid, 1, 1);
    ASSERT_NE(grid.openEdit(), nullptr);
    grid.openEdit()->setText("typed");
    gridtest::clickCell(grid, 2, 1);
    ASSERT_FALSE(grid.calls.empty());
    // The store must be the first entry in the log, before anything the newly clicked cell asks
    // for. The held text of the old cell is refreshed too.
    EXPECT_EQ(grid.calls.front(), "setFromEditText 1 1 typed");
    EXPECT_EQ(grid.cellText(1, 1), L"typed");
    EXPECT_EQ(grid.openEdit(), nullptr);
    EXPECT_NE(grid.openCombo(), nullptr);
    gridtest::settle();
}

TEST(CtrlQwkGrid, AClickOnAnEmptyGridChangesNothing)
{
    TestGrid grid;
    grid.resize(300, 200);
    grid.show();
    grid.rebuild();
    // Row 0 does not exist here; the second click lands in the bare middle of the viewport.
    // Neither may set an editing cell or reach the model.
    gridtest::clickCell(grid, 0, 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    EXPECT_EQ(grid.editingRow(), -1);
    EXPECT_EQ(grid.editingColumn(), -1);
    EXPECT_TRUE(grid.calls.empty());
}

TEST(CtrlQwkGrid, EditorsCloseOnMoveResizeRebuildAndDestruction)
{
    // Each entry is one way to lose the open editor without the user confirming it.
    const std::vector<std::pair<const char*, std::function<void(TestGrid&)>>> closers = {
        {"move", [](TestGrid& g) { g.move(g.pos() + QPoint(5, 5)); }},
        {"resize", [](TestGrid& g) { g.resize(g.width() + 10, g.height()); }},
        {"rebuild", [](TestGrid& g) { g.rebuild(); }},
        {"closeEditors", [](TestGrid& g) { g.closeEditors(); }},
    };
    for (const auto& [name, close] : closers) {
        // These rows open the edit box, the list and the two vector popups, in that order.
        for (int row : {1, 2, 5, 6}) {
            SCOPED_TRACE(std::string(name) + " row " + std::to_string(row));
            TestGrid grid;
            gridtest::showKindRows(grid);
            gridtest::clickCell(grid, row, 1);
            ASSERT_NE(openedEditor(grid), "none");
            // Drops what opening the editor logged, so that the check below sees only calls made
            // while closing.
            grid.calls.clear();
            close(grid);
            EXPECT_EQ(openedEditor(grid), "none");
            // Looks for any logged call starting with set, which covers the setters for both edit
            // and list texts.
            EXPECT_TRUE(std::none_of(grid.calls.begin(), grid.calls.end(), [](const std::string& c) {
                return c.rfind("set", 0) == 0;
            })) << "cancelled, nothing stored";
            gridtest::settle();
        }
    }
    // Destruction takes the open editors with it, including a popup window.
    QPointer<QWidget> popup;
    {
        TestGrid grid;
        gridtest::showKindRows(grid);
        gridtest::clickCell(grid, 6, 1);
        // The guarded pointer turns null when the popup is deleted, so it can be tested after the
        // grid is gone.
        popup = grid.openVec3();
        ASSERT_TRUE(popup);
    }
    gridtest::settle();
    EXPECT_TRUE(popup.isNull());
}

TEST(CtrlQwkGrid, CommitEditorsStoresListAndEditBoxAndCancelsPopups)
{
    TestGrid grid;
    gridtest::showKindRows(grid);

    gridtest::clickCell(grid, 1, 1);
    grid.openEdit()->setText("kept");
    grid.commitEditors();
    EXPECT_EQ(grid.rows[1].texts[1], L"kept");
    EXPECT_EQ(grid.openEdit(), nullptr);

    // Nothing chosen yet: the list stores the cell's text as it stands.
    gridtest::clickCell(grid, 2, 1);
    grid.commitEditors();
    EXPECT_EQ(grid.openCombo(), nullptr);
    // One store with the unchanged text: committing a list does not depend on a choice having been
    // made.
    EXPECT_EQ(std::count(grid.calls.begin(), grid.calls.end(), "setFromComboText 2 1 value2"), 1);

    gridtest::clickCell(grid, 6, 1);
    // The log still holds the two earlier stores, which would spoil the check that a popup is
    // cancelled.
    grid.calls.clear();
    grid.commitEditors();
    EXPECT_EQ(grid.openVec3(), nullptr);
    EXPECT_TRUE(std::none_of(grid.calls.begin(), grid.calls.end(),
                             [](const std::string& c) { return c.rfind("set", 0) == 0; }));
    gridtest::settle();
}

TEST(CtrlQwkGrid, AnEditorReportingFromItsOwnKeyHandlerIsDeletedSafely)
{
    TestGrid grid;
    gridtest::showKindRows(grid);
    gridtest::clickCell(grid, 1, 1);
    QPointer<CtrlEdit> box = grid.openEdit();
    // The grid closes the box while the box is still inside its own key handler, so deleting it
    // there would pull the object from under running code. The grid lets go of it at once, and the
    // deletion comes later.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(grid.openEdit(), nullptr);
    gridtest::clickCell(grid, 2, 1);
    QPointer<CtrlComboBox> list = grid.openCombo();
    // The key goes to the inner list box, since that is the part which handles it.
    QTest::keyClick(list->listBox(), Qt::Key_Escape);
    EXPECT_EQ(grid.openCombo(), nullptr);
    gridtest::settle();
    // Both editors are really deleted once pending work has run, not merely forgotten by the grid.
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(list.isNull());
}

} // namespace
