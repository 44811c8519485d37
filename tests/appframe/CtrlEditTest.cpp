/*
 * Checks the text box that edits a grid cell: which characters it accepts, and what each key does
 * to the text and to the open box. Each test fills a grid with edit cells, shows and rebuilds it,
 * opens a box by clicking a cell, then types into it. Results are read from the row data, the
 * displayed cell text and the grid's record of calls.
 */
#include "GridTestSupport.h"

#include "appframe/CtrlEdit.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using gridtest::Row;
using gridtest::TestGrid;

namespace {

// Three rows of two value columns, every value cell an edit box of fieldType.
void fillEditRows(TestGrid& grid, int fieldType)
{
    grid.titles = {L"Name", L"A", L"B"};
    grid.widths = {80, 100, 100};
    for (int i = 0; i < 3; ++i) {
        Row row;
        // Texts differ by row and column, a0 and b0 up to a2 and b2, so a value stored in the
        // wrong cell would show.
        row.texts = {L"row", L"a" + std::to_wstring(i), L"b" + std::to_wstring(i)};
        row.kind = 1;
        row.fieldType = fieldType;
        grid.rows.push_back(row);
    }
}

// Types each character as a key press carrying it, accented letters included.
void typeText(QWidget* box, const QString& text)
{
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(box, ch.toLatin1());
            continue;
        }
        // The character travels only in the event's text, with an unknown key code, so the box has
        // to filter by text to handle it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}

// Clicks the cell and returns whatever box the grid then has open, which is null if none opened.
// The pointer belongs to that one editing session; fetch it again after a key that closes or moves
// the box.
CtrlEdit* openBox(TestGrid& grid, int row, int column)
{
    gridtest::clickCell(grid, row, column);
    return grid.openEdit();
}

struct FilterCase {
    int fieldType;
    QString typed;
    QString kept;
};

TEST(CtrlEdit, TypedCharactersAreFilteredByTheCellsFieldType)
{
    // Filtering works on single characters and not on the number as a whole: type 13 turns 1.5e-2
    // into 15-2, and type 21 keeps a minus in the middle. Type 90 keeps 1, f, A and 9 but drops G
    // and z. Types 19 and 23 keep their whole samples.
    const FilterCase cases[] = {
        {9, "1e5", "15"},
        {7, "-.5x", "-.5"},
        {21, "3-.2", "3-.2"},
        {13, "1.5e-2", "15-2"},
        {90, "1fG-zA9", "1fA9"},
        {19, "1e5 é!", "1e5 é!"},
        {23, "http://x", "http://x"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.fieldType);
        TestGrid grid;
        fillEditRows(grid, c.fieldType);
        grid.resize(320, 200);
        grid.show();
        grid.rebuild();
        CtrlEdit* box = openBox(grid, 0, 1);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->fieldType(), c.fieldType);
        // The box opens with the cell's text, which would otherwise mix with the typed characters.
        box->clear();
        typeText(box, c.typed);
        EXPECT_EQ(box->text(), c.kept);
        grid.closeEditors();
        gridtest::settle();
    }
}

TEST(CtrlEdit, BackspaceAndPasteWorkInANumberBox)
{
    TestGrid grid;
    fillEditRows(grid, 9);
    grid.resize(320, 200);
    grid.show();
    grid.rebuild();
    CtrlEdit* box = openBox(grid, 0, 1);
    box->clear();
    QTest::keyClicks(box, "12");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "1");
    // Pasted text goes through the same filter.
    box->insert("2x.5");
    EXPECT_EQ(box->text(), "12.5");
    grid.closeEditors();
    gridtest::settle();
}

TEST(CtrlEdit, EnterStoresTheTextAndEscapeLeavesTheValue)
{
    TestGrid grid;
    fillEditRows(grid, 19);
    grid.resize(320, 200);
    grid.show();
    grid.rebuild();
    CtrlEdit* box = openBox(grid, 1, 2);
    box->setText("new");
    // Reset after the box is open, so the count checked below comes from the Enter key.
    grid.afterCellEditCount = 0;
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(grid.calls.front(), "setFromEditText 1 2 new");
    EXPECT_GE(grid.afterCellEditCount, 1);
    EXPECT_EQ(grid.cellText(1, 2), L"new");
    EXPECT_EQ(grid.openEdit(), nullptr);
    gridtest::settle();

    // Removes the store made by Enter; otherwise the loop below would find it and blame Escape.
    grid.calls.clear();
    box = openBox(grid, 0, 1);
    box->setText("dropped");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(grid.openEdit(), nullptr);
    // Both the row data and the text the grid reports must still hold the old value.
    EXPECT_EQ(grid.rows[0].texts[1], L"a0");
    EXPECT_EQ(grid.cellText(0, 1), L"a0");
    for (const std::string& call : grid.calls)
        EXPECT_NE(call.rfind("setFromEditText", 0), 0u) << call;
    gridtest::settle();
}

struct NavCase {
    const char* name;
    Qt::Key key;
    int row, column;     // where the box opens
    int toRow, toColumn; // where it opens again
};

TEST(CtrlEdit, NavigationKeysStoreTheTextAndReopenTheBoxWhereTheKeyMoves)
{
    // Tab from the last column goes to column 1 of the next row, passing over the name column.
    // Shift+Tab moves forward like Tab, from 1, 1 to 1, 2. Up and Down keep the column.
    const NavCase cases[] = {
        {"Tab within the row", Qt::Key_Tab, 0, 1, 0, 2},
        {"Tab to the next row", Qt::Key_Tab, 0, 2, 1, 1},
        {"Shift+Tab as Tab", Qt::Key_Backtab, 1, 1, 1, 2},
        {"Down", Qt::Key_Down, 1, 2, 2, 2},
        {"Up", Qt::Key_Up, 1, 1, 0, 1},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestGrid grid;
        fillEditRows(grid, 19);
        grid.navigation = true;
        grid.resize(320, 200);
        grid.show();
        grid.rebuild();
        CtrlEdit* box = openBox(grid, c.row, c.column);
        // The moves below depend on the flag having reached the box, so the case stops here if it
        // has not.
        ASSERT_TRUE(box->allowsNavigation());
        box->setText("typed");
        QTest::keyClick(box, c.key);
        EXPECT_EQ(grid.rows[c.row].texts[c.column], L"typed");
        EXPECT_EQ(grid.editingRow(), c.toRow);
        EXPECT_EQ(grid.editingColumn(), c.toColumn);
        ASSERT_NE(grid.openEdit(), nullptr);
        // The move must open a new box, and that box shows the target cell's text rather than the
        // "typed" left behind.
        EXPECT_NE(grid.openEdit(), box);
        EXPECT_EQ(grid.openEdit()->text(), QString::fromStdWString(grid.rows[c.toRow].texts[c.toColumn]));
        grid.closeEditors();
        gridtest::settle();
    }
}

TEST(CtrlEdit, TabWithoutTheNavigationFlagDoesNothing)
{
    TestGrid grid;
    fillEditRows(grid, 19);
    grid.resize(320, 200);
    grid.show();
    grid.rebuild();
    CtrlEdit* box = openBox(grid, 0, 1);
    box->setText("typed");
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(box, key);
    // The same box is still open with its text unstored: without the flag these keys neither close
    // it nor call the grid.
    EXPECT_EQ(grid.openEdit(), box);
    EXPECT_EQ(box->text(), "typed");
    EXPECT_TRUE(grid.calls.empty());
    grid.closeEditors();
    gridtest::settle();
}

TEST(CtrlEdit, KeysInTheBoxNeverReachTheDialogsDefaultButton)
{
    QDialog dialog;
    // Created with new because adding it to the layout makes it a child of the dialog, which then
    // deletes it.
    auto* grid = new TestGrid;
    fillEditRows(*grid, 19);
    grid->navigation = true;
    auto* ok = new QPushButton("OK", &dialog);
    // A dialog passes an unhandled Enter to its default button and closes on an unhandled Escape,
    // so any key that leaks out of the box shows up here.
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(ok);
    int pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++pressed; });
    dialog.resize(360, 260);
    dialog.show();
    grid->rebuild();
    QCoreApplication::processEvents();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Enter}) {
        CtrlEdit* box = openBox(*grid, 0, 1);
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, key);
        gridtest::settle();
        EXPECT_EQ(pressed, 0);
        // Needed besides the result, because a rejected QDialog also has result 0; only its
        // visibility tells that Escape got through.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0);
        // With navigation on, Tab opens a box in another cell, so it is closed before the next key
        // is tried.
        grid->closeEditors();
    }
}

TEST(CtrlEdit, TheBoxWidensWithItsTextUpToTheGridsRightEdge)
{
    TestGrid grid;
    fillEditRows(grid, 19);
    grid.resize(320, 200);
    grid.show();
    grid.rebuild();
    // Lets pending layout events finish before positions and widths are read.
    QCoreApplication::processEvents();
    CtrlEdit* box = openBox(grid, 0, 1);
    const int startWidth = box->width();
    box->clear();
    QTest::keyClicks(box, "wider than the cell");
    EXPECT_GT(box->width(), startWidth);
    // Two hundred more letters need far more room than the 320 wide grid has, so growth has to
    // stop at the edge.
    QTest::keyClicks(box, QString(200, 'w'));
    EXPECT_LE(box->x() + box->width(), grid.viewport()->width());
    // Together with the check above, the right edge must meet the viewport's edge or lie one pixel
    // short of it.
    EXPECT_GE(box->x() + box->width(), grid.viewport()->width() - 1);
    grid.closeEditors();
    gridtest::settle();
}

} // namespace
