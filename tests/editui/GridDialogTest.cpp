/*
 * Drives the grid dialogs for multi-valued fields and the hex grid for image pixels, and checks
 * the values that come back. As the edit functions block, each test queues its clicks with
 * whenModalOpens first and compares afterwards. Button 1 accepts and writes the grid's rows back;
 * button 2 or Escape leaves the caller's data alone. The pixel grid works on a plain byte array
 * whose length follows from width, height and components, so it offers moves but no way to add or
 * remove rows.
 */
#include "DialogDriver.h"
#include "appframe/CtrlEdit.h"
#include "appframe/CtrlGridMF.h"
#include "base/ItemLists.h"
#include "editui/FieldEditScript.h"
#include "editui/FieldGridDialogs.h"

namespace {

CtrlGridMF* gridOf(QWidget* dialog)
{
    return control<CtrlGridMF>(dialog, 5041);
}

// The general case for element types with their own equality. For Point2D and Rotation3D the plain
// overloads below are preferred over this template.
template <class T> bool sameItem(const T& a, const T& b)
{
    return a == b;
}

bool sameItem(const qwk::Point2D& a, const qwk::Point2D& b)
{
    return a.x == b.x && a.y == b.y;
}

// Compares axis and angle as stored, so two different notations of the same turn do not count as
// equal.
bool sameItem(const qwk::Rotation3D& a, const qwk::Rotation3D& b)
{
    return a.axis == b.axis && a.angle == b.angle;
}

// Two elements, Insert at row 1, then Add New: the kind's new element lands
// in the middle and at the end, each time selected.
template <class List, class Item>
void checkNewElements(const char* name, bool (*entry)(const std::wstring&, List&), Item first, Item second,
                      Item fresh)
{
    List list;
    list.add(first);
    list.add(second);
    std::vector<int> selected;
    whenModalOpens([&](QWidget* dialog) {
        gridOf(dialog)->selectRow(1);
        click(dialog, 5040);
        // Read right after each click, since the next one moves the selection on. Insert at row 1
        // selects row 1, and Add New then selects row 3, the last of four.
        selected.push_back(gridOf(dialog)->editingRow());
        click(dialog, 5042);
        selected.push_back(gridOf(dialog)->editingRow());
        click(dialog, 1);
    });
    ASSERT_TRUE(entry(L"MF - values", list)) << name;
    ASSERT_EQ(list.count(), 4) << name;
    EXPECT_TRUE(sameItem(list.get(0), first)) << name;
    EXPECT_TRUE(sameItem(list.get(1), fresh)) << name;
    EXPECT_TRUE(sameItem(list.get(2), second)) << name;
    EXPECT_TRUE(sameItem(list.get(3), fresh)) << name;
    EXPECT_EQ(selected, (std::vector<int>{1, 3})) << name;
}

// The x of each point is its original index, so a moved row can still be recognised.
qwk::Point3DList points(int n)
{
    qwk::Point3DList list;
    for (int i = 0; i < n; ++i)
        list.add(qwk::Point3D(i, 0.0, 0.0));
    return list;
}

} // namespace

TEST(GridDialog, EachKindInsertsAndAppendsItsNewElement)
{
    using qwk::Point3D;
    // Both starting values differ from the new element in every call, so a copied neighbour would
    // not pass for a fresh one. Here the new value is true between two false ones.
    checkNewElements("bool", editMFBoolValues, false, false, true);
    checkNewElements("colour", editMFColorValues, qwk::Color3F(1, 1, 1), qwk::Color3F(1, 0, 1),
                     qwk::Color3F());
    // The starting colours have alpha 0, which makes the new element's alpha of 1 stand out.
    checkNewElements("rgba", editMFColorRGBAValues, qwk::Color4F(1, 1, 1, 0), qwk::Color4F(1, 0, 1, 0),
                     qwk::Color4F(0, 0, 0, 1));
    checkNewElements("double", editMFDoubleValues, 1.5, 2.5, 0.0);
    checkNewElements("int", editMFInt32Values, int32_t(4), int32_t(5), int32_t(0));
    checkNewElements("rotation", editMFRotationValues, qwk::Rotation3D(Point3D(0, 1, 0), 1.0),
                     qwk::Rotation3D(Point3D(0, 0, 1), 2.0), qwk::Rotation3D(Point3D(1, 0, 0), 0.0));
    checkNewElements("vec2d", editMFVec2dValues, qwk::Point2D(1, 2), qwk::Point2D(3, 4), qwk::Point2D());
    checkNewElements("vec3d", editMFVec3dValues, Point3D(1, 2, 3), Point3D(4, 5, 6), Point3D());
}

// Unlike Insert, Add New needs no selected row, so it works on an empty list.
TEST(GridDialog, AddNewOnAnEmptyListSelectsTheNewRow)
{
    qwk::Color4FList list;
    int selected = -1;
    QString caption;
    whenModalOpens([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        click(dialog, 5042);
        selected = gridOf(dialog)->editingRow();
        click(dialog, 1);
    });
    ASSERT_TRUE(editMFColorRGBAValues(L"MFColorRGBA - color", list));
    EXPECT_EQ(caption, QStringLiteral("MFColorRGBA - color"));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0), qwk::Color4F(0, 0, 0, 1));
    EXPECT_EQ(selected, 0);
}

// The steps share one dialog and build on each other: the first leaves 0 1, the fourth turns that
// into 1 0 and the fifth turns it back.
TEST(GridDialog, DeleteAndMoveRules)
{
    struct Step {
        int select;
        int button;
        std::vector<double> values;
        int selected;
    };
    const std::vector<Step> steps = {
        {2, 5048, {0, 1}, 1},                    // the last of three: the new last row
        {0, 5046, {0, 1}, 0},                    // Move Up on the first: nothing
        {1, 5047, {0, 1}, 1},                    // Move Down on the last: nothing
        {0, 5047, {1, 0}, 1},                    // the selection follows the element
        {1, 5046, {0, 1}, 0}, {0, 5048, {1}, 0}, // the same index stays selected
        {0, 5048, {}, -1},                       // the only one: no selection
    };
    qwk::Point3DList list = points(3);
    std::vector<std::pair<std::vector<double>, int>> seen;
    whenModalOpens([&](QWidget* dialog) {
        CtrlGridMF* grid = gridOf(dialog);
        for (const Step& s : steps) {
            grid->selectRow(s.select);
            click(dialog, s.button);
            std::vector<double> xs;
            // Reads the grid's own values, because the caller's list does not change while the
            // dialog is open.
            for (int i = 0; i < grid->vec3Values().count(); ++i)
                xs.push_back(grid->vec3Values().get(i).x);
            seen.emplace_back(xs, grid->editingRow());
        }
        click(dialog, 2);
    });
    EXPECT_FALSE(editMFVec3dValues(L"v", list));
    ASSERT_EQ(seen.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(seen[i].first, steps[i].values) << i;
        EXPECT_EQ(seen[i].second, steps[i].selected) << i;
    }
    // Cancel keeps all three points although the grid ended up empty.
    EXPECT_EQ(list.count(), 3);
}

TEST(GridDialog, MoveDownKeepsBothScrollPositions)
{
    qwk::Point3DList list = points(400);
    // The starting values differ from one another, so the comparisons below cannot hold by
    // accident if the callback never runs.
    int verticalBefore = -1, verticalAfter = -2, selected = -1;
    whenModalOpens([&](QWidget* dialog) {
        CtrlGridMF* grid = gridOf(dialog);
        grid->selectRow(150);
        // Shifts the view away from where selectRow put it. A move that merely scrolled the row
        // into view again could then end at another position and be noticed.
        grid->setVertScroll(grid->getVertScroll() - 3);
        verticalBefore = grid->getVertScroll();
        click(dialog, 5047);
        verticalAfter = grid->getVertScroll();
        selected = grid->editingRow();
        click(dialog, 1);
    });
    ASSERT_TRUE(editMFVec3dValues(L"v", list));
    EXPECT_GT(verticalBefore, 0);
    EXPECT_EQ(verticalAfter, verticalBefore);
    EXPECT_EQ(selected, 151);
    // The point that was at row 150 has gone down by one.
    EXPECT_EQ(list.get(151).x, 150.0);
}

TEST(GridDialog, SelectionMessagesChangeNothing)
{
    RecordingPrompter prompter;
    qwk::DoubleList list;
    list.add(1.0);
    whenModalOpens([](QWidget* dialog) {
        // Insert, delete, move up and move down, all without a selected row and in the order of
        // the expected messages.
        for (int id : {5040, 5048, 5046, 5047})
            click(dialog, id);
        click(dialog, 1);
    });
    ASSERT_TRUE(editMFDoubleValues(L"d", list));
    EXPECT_EQ(prompter.messages, (std::vector<std::wstring>{L"Please select a position for insertion.",
                                                            L"Please select an item to delete.",
                                                            L"Please select a position to move.",
                                                            L"Please select a position to move."}));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0), 1.0);
}

TEST(GridDialog, OkKeepsAnOpenCellsTextAndCancelDropsEverything)
{
    qwk::DoubleList list;
    list.add(1.0);
    list.add(2.0);
    whenModalOpens([](QWidget* dialog) {
        CtrlGridMF* grid = gridOf(dialog);
        // Row 1, column 1 is the second value, as column 0 holds the index. The cell is still open
        // when OK is clicked, so OK has to take over its text.
        grid->openEditBox(1, 1);
        ASSERT_NE(grid->openEdit(), nullptr);
        grid->openEdit()->setText("7.5");
        click(dialog, 1);
    });
    ASSERT_TRUE(editMFDoubleValues(L"d", list));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.get(1), 7.5);

    // The second dialog starts from 1 and 7.5, the result of the first. An insert, two appended
    // rows and an open cell are all dropped by Cancel.
    whenModalOpens([](QWidget* dialog) {
        CtrlGridMF* grid = gridOf(dialog);
        grid->selectRow(0);
        click(dialog, 5040);
        click(dialog, 5042);
        click(dialog, 5042);
        grid->openEditBox(0, 1);
        grid->openEdit()->setText("9");
        click(dialog, 2);
    });
    EXPECT_FALSE(editMFDoubleValues(L"d", list));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.get(0), 1.0);
    EXPECT_EQ(list.get(1), 7.5);
}

TEST(PixelGrid, ShowsOneHexRowPerPixelAndWritesTheLowBytesBack)
{
    // Two pixels of three bytes each; the grid shows one pixel per row.
    uint8_t pixels[6] = {0x10, 0x20, 0x30, 0x40, 0x50, 0xAB};
    int rows = 0, columns = 0;
    std::wstring lastCell;
    QString caption;
    std::vector<bool> hidden;
    whenModalOpens([&](QWidget* dialog) {
        CtrlGridMF* grid = gridOf(dialog);
        caption = dialog->windowTitle();
        rows = grid->rowCount();
        columns = grid->columnCount();
        // The third byte of the second pixel, 0xAB.
        lastCell = grid->cellText(1, 3);
        // Insert, Add New and Delete are hidden because the size of the array is fixed; the two
        // move buttons stay.
        for (int id : {5040, 5042, 5048, 5046, 5047})
            hidden.push_back(!control<QWidget>(dialog, id)->isVisibleTo(dialog));
        grid->openEditBox(0, 1);
        // 1ff is 0x1FF, more than a byte holds. Only the low byte 0xFF is written back.
        QTest::keyClicks(grid->openEdit(), "1ff");
        click(dialog, 1);
    });
    ASSERT_TRUE(editSFImagePixels(pixels, 2, 1, 3));
    EXPECT_EQ(caption, QStringLiteral("SFImage - Pixels"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 4); // the index column and three bytes
    EXPECT_EQ(lastCell, L"AB");
    EXPECT_EQ(hidden, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 6),
              (std::vector<uint8_t>{0xFF, 0x20, 0x30, 0x40, 0x50, 0xAB}));
}

// A move must carry all three bytes of a pixel together. From 0 1 2 the order becomes 1 0 2, then
// 1 2 0, stays so on the third click, and is 1 0 2 again after the move up.
TEST(PixelGrid, MovesSwapWholePixels)
{
    uint8_t pixels[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> selected;
    whenModalOpens([&](QWidget* dialog) {
        CtrlGridMF* grid = gridOf(dialog);
        grid->selectRow(0);
        click(dialog, 5047);
        selected.push_back(grid->editingRow());
        click(dialog, 5047);
        selected.push_back(grid->editingRow());
        click(dialog, 5047); // the last row: nothing
        selected.push_back(grid->editingRow());
        click(dialog, 5046);
        selected.push_back(grid->editingRow());
        click(dialog, 1);
    });
    ASSERT_TRUE(editSFImagePixels(pixels, 3, 1, 3));
    // Pixel 0 went down twice and up once: pixels 1, 0, 2.
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 9), (std::vector<uint8_t>{4, 5, 6, 1, 2, 3, 7, 8, 9}));
    EXPECT_EQ(selected, (std::vector<int>{1, 2, 2, 1}));
}

TEST(PixelGrid, CancelLeavesTheBytesAndAnEmptyArrayOpensNothing)
{
    uint8_t pixels[3] = {1, 2, 3};
    whenModalOpens([](QWidget* dialog) {
        CtrlGridMF* grid = gridOf(dialog);
        grid->openEditBox(0, 2);
        grid->openEdit()->setText("ff");
        // Escape is sent while a cell is open and must drop the cell's text along with the dialog.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(editSFImagePixels(pixels, 1, 1, 3));
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 3), (std::vector<uint8_t>{1, 2, 3}));
    // No callback is queued, as a size with a zero or negative side must fail before a dialog
    // opens. In the last case the two negative sides multiply to a positive count, -1 * -1 * 3 =
    // 3, so checking the product alone would not do.
    for (auto size :
         {std::array<int, 3>{0, 1, 3}, std::array<int, 3>{1, -1, 3}, std::array<int, 3>{-1, -1, 3}})
        EXPECT_FALSE(editSFImagePixels(pixels, size[0], size[1], size[2]));
}
