/*
 * Checks the drop-down list used to edit a grid cell: its place and size, the row it preselects,
 * and how mouse and keys choose or cancel. Most tests create the box directly for a given cell
 * rectangle, with a parent that counts the done and cancel callbacks. The last test opens it by
 * clicking in a real grid and follows the choice into the cell.
 */
#include "GridTestSupport.h"

#include "appframe/CtrlComboBox.h"
#include "appframe/CtrlEditorParents.h"

#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts the two outcomes separately, so a test can show that one was reported and the other was
// not.
class RecordingParent : public CtrlComboBoxParent {
  public:
    void onComboBoxDone() override { ++done; }
    void onComboBoxCancel() override { ++cancelled; }
    int done = 0;
    int cancelled = 0;
};

std::unique_ptr<qwk::StringList> valuesOf(std::vector<std::wstring> values)
{
    auto list = std::make_unique<qwk::StringList>();
    for (const std::wstring& v : values)
        list->add(v);
    return list;
}

// For example, 3 gives v0, v1 and v2, and 0 gives an empty list.
std::vector<std::wstring> numbered(int n)
{
    std::vector<std::wstring> values;
    for (int i = 0; i < n; ++i)
        values.push_back(L"v" + std::to_wstring(i));
    return values;
}

TEST(CtrlComboBox, TheListSitsUnderTheCellWithOneToTenRows)
{
    QWidget grid;
    RecordingParent parent;
    const QRect cell(100, 50, 120, 20); // left, top, width, height
    // Pairs of value count and visible rows: 25 values are capped at 10 rows, and an empty list
    // still gets the height of one.
    for (const auto& [count, rows] : {std::pair{25, 10}, std::pair{3, 3}, std::pair{0, 1}}) {
        SCOPED_TRACE(count);
        // The cell's exclusive edges are right 220 and bottom 70, so the box starts at y 69 and is
        // 219 - 100 = 119 wide. Ten rows give a height of 204, one row 24.
        CtrlComboBox* box = createCellComboBox(&grid, &parent, L"", valuesOf(numbered(count)), cell);
        // (left, bottom - 1, right - 1, bottom - 1 + rows x h + 4), right and bottom exclusive.
        EXPECT_EQ(box->geometry(), QRect(100, 69, 119, rows * 20 + 4));
        // The list is inset by 1 on each side: 119 - 2 = 117 wide and 2 less than the box in
        // height.
        EXPECT_EQ(box->listBox()->geometry(), QRect(1, 1, 117, rows * 20 + 2));
        EXPECT_EQ(parent.done, 0) << "opening chooses nothing";
        // Removes the box before the next case, so boxes do not pile up as children of the same
        // grid.
        delete box;
    }
}

TEST(CtrlComboBox, TheValueMatchingTheCellTextIsPreselectedIgnoringCase)
{
    QWidget grid;
    RecordingParent parent;
    struct Case {
        const wchar_t* current;
        int selected;
    };
    // Rows count after the empty value is dropped, so Beta is row 1 and gamma row 2. Without a
    // match row 0 is selected, but currentText() still returns the cell's own text, as it does for
    // GAMMA in its original case.
    for (const Case& c : {Case{L"beta", 1}, Case{L"GAMMA", 2}, Case{L"none", 0}, Case{L"", 0}}) {
        SCOPED_TRACE(QString::fromWCharArray(c.current).toStdString());
        CtrlComboBox* box = createCellComboBox(
            &grid, &parent, c.current, valuesOf({L"alpha", L"", L"Beta", L"gamma"}), QRect(0, 0, 100, 20));
        EXPECT_EQ(box->listBox()->count(), 3) << "empty values are left out";
        EXPECT_EQ(box->listBox()->currentRow(), c.selected);
        EXPECT_EQ(box->currentText(), c.current);
        EXPECT_EQ(parent.done, 0);
        delete box;
    }
}

TEST(CtrlComboBox, AClickAnArrowOrEnterChoosesAndEscapeCancels)
{
    QWidget grid;
    // visualItemRect gives viewport coordinates, which is why the clicks below go to the viewport
    // and not to the list itself.
    const auto itemCentre = [](CtrlComboBox* box, int row) {
        return box->listBox()->visualItemRect(box->listBox()->item(row)).center();
    };
    struct Case {
        const char* name;
        std::function<void(CtrlComboBox*)> act;
        const wchar_t* chosen; // null: cancelled
    };
    // The box opens with b, row 1, selected. Clicking that same row changes no selection and still
    // has to count as a choice; an arrow key chooses the next row at once, without Enter.
    const Case cases[] = {
        {"click another",
         [&](CtrlComboBox* b) {
             QTest::mouseClick(b->listBox()->viewport(), Qt::LeftButton, {}, itemCentre(b, 2));
         },
         L"c"},
        {"click the preselected",
         [&](CtrlComboBox* b) {
             QTest::mouseClick(b->listBox()->viewport(), Qt::LeftButton, {}, itemCentre(b, 1));
         },
         L"b"},
        {"arrow down", [](CtrlComboBox* b) { QTest::keyClick(b->listBox(), Qt::Key_Down); }, L"c"},
        {"enter", [](CtrlComboBox* b) { QTest::keyClick(b->listBox(), Qt::Key_Return); }, L"b"},
        {"escape", [](CtrlComboBox* b) { QTest::keyClick(b->listBox(), Qt::Key_Escape); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingParent parent;
        CtrlComboBox* box =
            createCellComboBox(&grid, &parent, L"b", valuesOf({L"a", L"b", L"c"}), QRect(0, 0, 100, 20));
        c.act(box);
        if (c.chosen) {
            // The parent may be told more than once for one choice, so only a minimum is required.
            EXPECT_GE(parent.done, 1);
            EXPECT_EQ(parent.cancelled, 0);
            EXPECT_EQ(box->currentText(), c.chosen);
        } else {
            EXPECT_EQ(parent.done, 0);
            EXPECT_EQ(parent.cancelled, 1);
        }
        delete box;
    }
}

TEST(CtrlComboBox, AChoiceInTheGridsListIsStoredInTheCell)
{
    gridtest::TestGrid grid;
    gridtest::showKindRows(grid);
    QCoreApplication::processEvents();
    gridtest::clickCell(grid, 2, 1);
    ASSERT_NE(grid.openCombo(), nullptr);
    // Under the value cell, in screen coordinates, cut at the grid's client edge.
    const QPoint cell =
        grid.viewport()->mapToGlobal(QPoint(grid.columnViewportPosition(1), grid.rowViewportPosition(2)));
    // The column's right end, or the viewport's width if the column runs past it.
    const int right =
        std::min(grid.columnViewportPosition(1) + grid.columnWidth(1), grid.viewport()->width());
    const int h = grid.rowHeight(2);
    // This is the same formula as for a free-standing box: the top overlaps the cell by one pixel,
    // and 2 * h + 4 is the height for two rows.
    EXPECT_EQ(grid.openCombo()->geometry(),
              QRect(cell.x(), cell.y() + h - 1, right - grid.columnViewportPosition(1) - 1, 2 * h + 4));
    QTest::keyClick(grid.openCombo()->listBox(), Qt::Key_Down);
    EXPECT_EQ(grid.openCombo(), nullptr);
    // Counts the stores, since the cell text alone would look the same if the value had been
    // written twice.
    EXPECT_EQ(std::count(grid.calls.begin(), grid.calls.end(), "setFromComboText 2 1 beta"), 1);
    EXPECT_EQ(grid.cellText(2, 1), L"beta");
    gridtest::settle();
}

} // namespace
