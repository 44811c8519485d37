/*
 * Drives the grid's two- and three-number popup editors through a shown grid: a click on a value
 * cell opens the popup, the test types into its boxes and sends a key, then looks at the table of
 * rows behind the grid. Enter stores the numbers in the row, Escape leaves the row as it was, and
 * text that is no number ends in a message instead. Closed popups are deleted later through the
 * event queue, so the tests end with settle() to run those deletions while the grid still exists.
 */
#include "GridTestSupport.h"

#include "../base/RecordingPrompter.h"
#include "appframe/CtrlVecPopup.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using gridtest::Row;
using gridtest::TestGrid;

namespace {

// Row 0 a 2D value, row 1 a 3D value.
void fillVectorRows(TestGrid& grid)
{
    Row vec2;
    vec2.texts = {L"size", L"1 2"};
    // Kind 5 makes a click open the popup with two boxes, and kind 6 below the one with three.
    vec2.kind = 5;
    vec2.vector = qwk::Point3D(1.0, 2.0, 0.0);
    Row vec3;
    vec3.texts = {L"position", L"4 5 6"};
    vec3.kind = 6;
    vec3.vector = qwk::Point3D(4.0, 5.0, 6.0);
    grid.rows = {vec2, vec3};
    grid.resize(360, 200);
    grid.show();
    // The rows must be in place before this call, since rebuild() reads them through getRows,
    // which also empties the list of recorded calls.
    grid.rebuild();
    QCoreApplication::processEvents();
}

TEST(CtrlVecPopup, OpensUnderTheCellShowingTheValue)
{
    TestGrid grid;
    fillVectorRows(grid);
    gridtest::clickCell(grid, 1, 1);
    CtrlVec3D* popup = grid.openVec3();
    ASSERT_NE(popup, nullptr);
    // The popup's place is compared in screen coordinates, so the cell's lower left corner, its
    // top plus the row height, is mapped out of the viewport first.
    const QPoint cellBottomLeft = grid.viewport()->mapToGlobal(
        QPoint(grid.columnViewportPosition(1), grid.rowViewportPosition(1) + grid.rowHeight(1)));
    EXPECT_EQ(popup->recordedTopLeft(), cellBottomLeft);
    EXPECT_EQ(popup->pos(), cellBottomLeft);
    EXPECT_EQ(popup->box(0)->text(), "4");
    EXPECT_EQ(popup->box(1)->text(), "5");
    EXPECT_EQ(popup->box(2)->text(), "6");
    grid.closeEditors();
    gridtest::settle();
}

TEST(CtrlVecPopup, EnterStoresTheNumbersAndRedrawsTheValueCell)
{
    TestGrid grid;
    fillVectorRows(grid);
    gridtest::clickCell(grid, 0, 1);
    CtrlVec2D* popup2 = grid.openVec2();
    ASSERT_NE(popup2, nullptr);
    // Blanks around a number and an exponent are accepted: " 1.5 " is stored as 1.5 and "-2e1" as
    // -20.
    popup2->box(0)->setText(" 1.5 ");
    popup2->box(1)->setText("-2e1");
    // setVec2Value changes just the vector in the table, so the new cell text is put there by hand
    // for the redraw to fetch.
    grid.rows[0].texts[1] = L"1.5 -20";
    QTest::keyClick(popup2->box(1), Qt::Key_Return);
    EXPECT_EQ(grid.openVec2(), nullptr);
    EXPECT_EQ(grid.rows[0].vector, qwk::Point3D(1.5, -20.0, 0.0));
    // Two calls at least are needed, or the unsigned size() - 2 below would wrap round.
    ASSERT_GE(grid.calls.size(), 2u);
    EXPECT_EQ(grid.calls[grid.calls.size() - 2], "setVec2Value 0");
    EXPECT_EQ(grid.calls.back(), "getCellText 0 1") << "then redrawCell (row, 1)";
    EXPECT_EQ(grid.cellText(0, 1), L"1.5 -20");

    gridtest::clickCell(grid, 1, 1);
    CtrlVec3D* popup3 = grid.openVec3();
    // Just the third box changes; 4 and 5 come back from the texts the popup opened with, although
    // the key goes to the first box.
    popup3->box(2)->setText("7");
    QTest::keyClick(popup3->box(0), Qt::Key_Enter);
    EXPECT_EQ(grid.rows[1].vector, qwk::Point3D(4.0, 5.0, 7.0));
    gridtest::settle();
}

TEST(CtrlVecPopup, EscapeCancels)
{
    TestGrid grid;
    fillVectorRows(grid);
    gridtest::clickCell(grid, 1, 1);
    grid.openVec3()->box(0)->setText("9");
    QTest::keyClick(grid.openVec3()->box(0), Qt::Key_Escape);
    EXPECT_EQ(grid.openVec3(), nullptr);
    EXPECT_EQ(grid.rows[1].vector, qwk::Point3D(4.0, 5.0, 6.0));
    gridtest::settle();
}

// A text that is not one whole number is named, nothing is stored, and the
// popup stays open with the focus in that box; Escape still cancels.
TEST(CtrlVecPopup, ABadNumberIsReportedAndStoresNothing)
{
    struct Case {
        const char* x;
        const char* y;
        const char* z;
        int badBox;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"1", "1,5", "3", 1, L"Y is not a number."},
        {"1", "2", "", 2, L"Z is not a number."},
        {"abc", "2", "3", 0, L"X is not a number."},
        {"1", "2 3", "3", 1, L"Y is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        qwk::test::RecordingPrompter prompter;
        TestGrid grid;
        fillVectorRows(grid);
        gridtest::clickCell(grid, 1, 1);
        CtrlVec3D* popup = grid.openVec3();
        ASSERT_NE(popup, nullptr);
        popup->box(0)->setText(c.x);
        popup->box(1)->setText(c.y);
        popup->box(2)->setText(c.z);
        popup->activateWindow();
        // Enter goes to the first box in every case, so for a bad Y or Z the focus check below
        // shows that the focus was moved.
        QTest::keyClick(popup->box(0), Qt::Key_Return);
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, c.message);
        EXPECT_EQ(grid.openVec3(), popup) << "the popup stays open";
        EXPECT_EQ(grid.rows[1].vector, qwk::Point3D(4.0, 5.0, 6.0)) << "nothing stored";
        EXPECT_EQ(popup->focusWidget(), popup->box(c.badBox));
        QTest::keyClick(popup->box(c.badBox), Qt::Key_Escape);
        EXPECT_EQ(grid.openVec3(), nullptr);
        EXPECT_EQ(grid.rows[1].vector, qwk::Point3D(4.0, 5.0, 6.0));
        gridtest::settle();
    }
}

} // namespace
