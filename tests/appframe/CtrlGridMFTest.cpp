#include "GridTestSupport.h"

#include "appframe/CtrlEdit.h"
#include "appframe/CtrlGridMF.h"
#include "base/ImageHandle.h"
#include "base/ImageMan.h"
#include "base/ImageRefList.h"
#include "base/ItemLists.h"
#include "editui/FieldEditScript.h"

#include <gtest/gtest.h>

namespace {

using Columns = std::vector<std::pair<std::wstring, int>>;

// Pairs each title with the width at the same index, so one comparison covers both. It walks the
// titles, so the grid must fill at least as many widths.
Columns columnsOf(CtrlGridMF& grid)
{
    std::vector<std::wstring> titles;
    std::vector<int> widths;
    grid.getColumns(titles, widths);
    Columns columns;
    for (std::size_t i = 0; i < titles.size(); ++i)
        columns.emplace_back(titles[i], widths[i]);
    return columns;
}

// One element type with all that the grid derives from it. The value columns leave out the leading
// index column, which the loop adds, and the component count has a meaning in pixel mode alone.
struct TypeCase {
    int elementType;
    bool pixelMode;
    int components;
    Columns valueColumns;
    int editorKind;
    int fieldType; // what the edit box filters by
    bool navigation;
};

TEST(CtrlGridMF, ColumnsEditorKindFilterAndNavigationByElementType)
{
    // Every layout shares out the same 310 units, with the last column taking the remainder: 100 +
    // 100 + 110 for three columns, 80 + 80 + 80 + 70 for four.
    const Columns value{{L"Value", 310}};
    const Columns xy{{L"X", 100}, {L"Y", 210}};
    const Columns xyz{{L"X", 100}, {L"Y", 100}, {L"Z", 110}};
    const Columns xyzw{{L"X", 80}, {L"Y", 80}, {L"Z", 80}, {L"W", 70}};
    // Type 13 is listed both plain and in pixel mode, where the component count picks the columns
    // and the filter changes from 13 to 90. Editor kind and navigation are separate answers: types
    // 33 and 35 report kind 0 and still allow navigation.
    const TypeCase cases[] = {
        {1, false, 0, value, 2, 1, false},
        {3, false, 0, value, 3, 3, false},
        {5, false, 0, value, 3, 5, false},
        {7, false, 0, value, 1, 7, true},
        {9, false, 0, value, 1, 9, true},
        {21, false, 0, value, 1, 21, true},
        {11, false, 0, value, 4, 11, false},
        {13, false, 0, value, 1, 13, true},
        {17, false, 0, value, 4, 17, false},
        {25, false, 0, xy, 1, 7, true},
        {27, false, 0, xy, 1, 7, true},
        {29, false, 0, xyz, 1, 7, true},
        {31, false, 0, xyz, 1, 7, true},
        {33, false, 0, xyzw, 0, 7, true},
        {35, false, 0, xyzw, 0, 7, true},
        {13, true, 1, {{L"Color", 310}}, 1, 90, true},
        {13, true, 2, {{L"Color", 100}, {L"A", 210}}, 1, 90, true},
        {13, true, 3, {{L"R", 100}, {L"G", 100}, {L"B", 110}}, 1, 90, true},
        {13, true, 4, {{L"R", 80}, {L"G", 80}, {L"B", 80}, {L"A", 70}}, 1, 90, true},
        {19, false, 0, {}, 0, 0, false}, // an unknown element type
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.elementType) +
                     (c.pixelMode ? " pixels " + std::to_string(c.components) : ""));
        CtrlGridMF grid(c.elementType);
        // Called for the plain cases too, so switching pixel mode off with zero components must
        // leave the ordinary columns in place.
        grid.setPixelMode(c.pixelMode, c.components);
        Columns expected{{L"Index", 50}};
        expected.insert(expected.end(), c.valueColumns.begin(), c.valueColumns.end());
        EXPECT_EQ(columnsOf(grid), expected);
        // No value was added and no rebuild was run, so these answers have to come from the
        // element type and the pixel mode, not from the list. A negative row still gives kind 0.
        EXPECT_EQ(grid.getEditorKind(0), c.editorKind);
        EXPECT_EQ(grid.getEditorKind(-1), 0);
        EXPECT_EQ(grid.getFieldType(0, 1), c.fieldType);
        EXPECT_EQ(grid.allowsCellNavigation(), c.navigation);
    }
}

TEST(CtrlGridMF, CellTextsByElementType)
{
    // The number is padded to two characters, which keeps short indexes aligned; a three-digit
    // index widens the text instead of being cut.
    EXPECT_EQ(CtrlGridMF::indexText(3), L"[ 3] ");
    EXPECT_EQ(CtrlGridMF::indexText(42), L"[42] ");
    EXPECT_EQ(CtrlGridMF::indexText(100), L"[100] ");

    CtrlGridMF bools(1);
    bools.boolValues().add(true);
    bools.boolValues().add(false);
    CtrlGridMF doubles(9);
    doubles.doubleValues().add(0.12345);
    CtrlGridMF ints(13);
    ints.longValues().add(-42);
    CtrlGridMF vec4(33);
    // The first and last components hold the same number so that the cases can show their
    // different precision: 0.12345 reads 0.123 in column 1 but 0.1235 in column 4.
    vec4.vec4Values().add(qwk::Point4D(0.12345, 1.0, -2.5, 0.12345));
    CtrlGridMF rotations(17);
    const qwk::Rotation3D rotation(qwk::Point3D(0.0, 1.0, 0.0), 1.5);
    rotations.rotationValues().add(rotation);
    CtrlGridMF images(11);
    qwk::ImageHandle* image = qwk::ImageMan::instance()->createImage(2, 1, 3);
    images.imageValues().add(image);
    // The creator's reference is given up once the list has the image. The text case below reads
    // the size afterwards, so it relies on the image still being alive through the list.
    image->release();
    CtrlGridMF colors(3);
    colors.color3Values().add(qwk::Color3F(0.5f, 0.0f, 1.0f));

    struct Case {
        CtrlGridMF& grid;
        int row, column;
        std::wstring text;
    };
    // Rows past either end give an empty text, while column 0 gives the index text whatever the
    // type. The colour row's text is empty too, because its value is painted as a swatch.
    const Case cases[] = {
        {bools, 0, 1, L"TRUE"},
        {bools, 1, 1, L"FALSE"},
        {bools, 2, 1, L""},
        {bools, 0, 0, L"[ 0] "},
        {bools, -1, 1, L""},
        {doubles, 0, 1, L"0.123"},
        {ints, 0, 1, L"-42"},
        {vec4, 0, 1, L"0.123"},
        {vec4, 0, 3, L"-2.5"},
        {vec4, 0, 4, L"0.1235"},
        {rotations, 0, 1, rotation.toText()},
        {images, 0, 1, L"W=2 H=1 NC=3"},
        {colors, 0, 1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grid.elementType()) + " " + gridtest::TestGrid::cell(c.row, c.column));
        // Starting from a non-empty string shows that the cases expecting an empty text really get
        // it written, and do not pass because the call left the string alone.
        std::wstring text = L"stale";
        c.grid.getCellText(c.row, c.column, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(CtrlGridMF, RebuildShowsOneRowPerValueAndPixelModeOnePerPixel)
{
    CtrlGridMF ints(13);
    for (int v : {7, -1, 300})
        ints.longValues().add(v);
    ints.rebuild();
    ASSERT_EQ(ints.rowCount(), 3);
    EXPECT_EQ(ints.cellText(2, 0), L"[ 2] ");
    EXPECT_EQ(ints.cellText(2, 1), L"300");

    // With three components a cell maps to entry row * 3 + column - 1, so twelve entries make four
    // rows.
    CtrlGridMF pixels(13);
    pixels.setPixelMode(true, 3);
    for (int i = 0; i < 12; ++i)
        pixels.longValues().add(i == 11 ? 0x1234 : i * 16);
    pixels.rebuild();
    ASSERT_EQ(pixels.rowCount(), 4);
    EXPECT_EQ(pixels.columnCount(), 4);
    // Row 0, column 2 is entry 1, which holds 1 * 16 = 16, shown as hexadecimal 10.
    EXPECT_EQ(pixels.cellText(0, 2), L"10");
    EXPECT_EQ(pixels.cellText(3, 3), L"34") << "only the low byte shows";
    // Typing more than two digits stores the whole value and shows its low byte.
    pixels.setFromEditText(1, 1, L"1ff");
    // Row 1, column 1 is entry 3, and the typed text is read as hexadecimal: 1ff is 511.
    EXPECT_EQ(pixels.longValues().get(3), 511);
    std::wstring text;
    // Asks the model for the text, because cellText would give the text held by the grid, and the
    // setter was called here without going through an editor.
    pixels.getCellText(1, 1, text);
    EXPECT_EQ(text, L"FF");

    CtrlGridMF colors(3);
    colors.color3Values().add(qwk::Color3F(0.5f, 0.0f, 1.0f));
    colors.rebuild();
    EXPECT_EQ(colors.cellText(0, 1), L"");
    ASSERT_NE(colors.getRowData(0), nullptr);
    EXPECT_EQ(colors.getRowData(0)->editorKind, 3);

    // An element type the grid does not know keeps the index column and shows no rows.
    CtrlGridMF unknown(19);
    unknown.rebuild();
    EXPECT_EQ(unknown.rowCount(), 0);
    EXPECT_EQ(unknown.columnCount(), 1);
}

TEST(CtrlGridMF, EditTextStoresTheLongestValidPrefixOrZero)
{
    struct Case {
        int elementType;
        int column;
        const wchar_t* text;
        double expected; // the stored number (the column's component for vectors)
    };
    // Parsing stops at the first character that does not fit the type. The integer type reads 12.9
    // as 12, a comma ends the number so 1,5 gives 1, and an exponent is accepted, so -1e2 gives
    // -100. Text with no number at the start stores zero.
    const Case cases[] = {
        {9, 1, L"2.5abc", 2.5}, {7, 1, L"abc", 0.0},    {21, 1, L"-1e2", -100.0}, {13, 1, L"12.9", 12.0},
        {13, 1, L"x", 0.0},     {25, 2, L"3.25", 3.25}, {29, 3, L"-0.5z", -0.5},  {33, 4, L"7", 7.0},
        {35, 1, L"", 0.0},      {27, 1, L"1,5", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.elementType) + " column " + std::to_string(c.column));
        CtrlGridMF grid(c.elementType);
        // Every list gets one entry of nines, so the same setup serves all types. No case expects
        // 9, so a setter that did nothing would be noticed.
        grid.doubleValues().add(9.0);
        grid.longValues().add(9);
        grid.vec2Values().add(qwk::Point2D(9.0, 9.0));
        grid.vec3Values().add(qwk::Point3D(9.0, 9.0, 9.0));
        grid.vec4Values().add(qwk::Point4D(9.0, 9.0, 9.0, 9.0));
        grid.setFromEditText(0, c.column, c.text);
        std::vector<double> stored;
        // Brings the stored value into one form, with component i belonging to column i + 1, so a
        // single loop can check scalars and vectors.
        switch (c.elementType) {
        case 13:
            stored = {static_cast<double>(grid.longValues().get(0))};
            break;
        case 25:
        case 27:
            stored = {grid.vec2Values().get(0).x, grid.vec2Values().get(0).y};
            break;
        case 29:
            stored = {grid.vec3Values().get(0).x, grid.vec3Values().get(0).y, grid.vec3Values().get(0).z};
            break;
        case 33:
        case 35: {
            const qwk::Point4D p = grid.vec4Values().get(0);
            stored = {p.x, p.y, p.z, p.w};
            break;
        }
        default:
            // Types 7, 9 and 21 all keep their values in the list of doubles.
            stored = {grid.doubleValues().get(0)};
        }
        // The column's component changes; the others are written back as they were.
        for (std::size_t i = 0; i < stored.size(); ++i)
            EXPECT_EQ(stored[i], static_cast<int>(i) + 1 == c.column || stored.size() == 1 ? c.expected : 9.0)
                << i;
    }
}

TEST(CtrlGridMF, ComboTextTakesOnlyTrueAndFalseInEitherCase)
{
    CtrlGridMF grid(1);
    grid.boolValues().add(false);
    qwk::StringList values;
    grid.getComboValues(0, 1, values);
    EXPECT_EQ(values.count(), 2);
    EXPECT_EQ(values.get(0), L"TRUE");
    EXPECT_EQ(values.get(1), L"FALSE");
    struct Case {
        const wchar_t* text;
        bool after;
    };
    // The cases share one grid and their order matters. The unknown text yes follows TRUE and must
    // leave true standing; the empty text follows false and must leave false standing.
    for (const Case& c : {Case{L"true", true}, Case{L"True", true}, Case{L"FALSE", false},
                          Case{L"TRUE", true}, Case{L"yes", true}, Case{L"false", false}, Case{L"", false}}) {
        grid.setFromComboText(0, 1, c.text);
        EXPECT_EQ(grid.boolValues().get(0), c.after) << QString::fromWCharArray(c.text).toStdString();
    }
}

// An owner may shorten a list while the grid still shows the old rows: a
// setter for a row (or pixel entry) past the list's end changes nothing.
TEST(CtrlGridMF, SettersLeaveRowsOutsideTheListAlone)
{
    CtrlGridMF doubles(9);
    doubles.doubleValues().add(1.0);
    doubles.setFromEditText(1, 1, L"5");
    doubles.setFromEditText(-1, 1, L"5");
    EXPECT_EQ(doubles.doubleValues().count(), 1);
    EXPECT_EQ(doubles.doubleValues().get(0), 1.0);

    // The list is empty, so row 0 is already past its end; storing must not append an entry.
    CtrlGridMF bools(1);
    bools.setFromComboText(0, 1, L"TRUE");
    EXPECT_EQ(bools.boolValues().count(), 0);

    CtrlGridMF pixels(13);
    pixels.setPixelMode(true, 3);
    // Four entries at three components fill the first row and leave one entry, number 3, in the
    // second.
    for (int i = 0; i < 4; ++i)
        pixels.longValues().add(0);
    pixels.setFromEditText(1, 2, L"ff"); // entry 4, past the end
    pixels.setFromEditText(0, 4, L"ff"); // column beyond the components
    pixels.setFromEditText(1, 1, L"ff"); // entry 3, the last
    EXPECT_EQ(pixels.longValues().count(), 4);
    EXPECT_EQ(pixels.longValues().get(3), 255);
    EXPECT_EQ(pixels.longValues().get(2), 0);

    // An opened dialog would leave its title in the script, so an empty title list shows that the
    // row was checked before any dialog came up.
    FieldEditScript script;
    FieldEditScript* previous = setFieldEditScript(&script);
    CtrlGridMF colors(3);
    colors.editInDialog(0, 1);
    EXPECT_TRUE(script.titles().empty()) << "no dialog for a row the list does not hold";
    // The script is a local object, so its pointer must be taken out before the test returns.
    setFieldEditScript(previous);

    CtrlGridMF vec2(25);
    vec2.setVec2Value(0, qwk::Point2D(1.0, 2.0));
    qwk::Point2D p;
    // The getter reports the absent row through its result, and the setter before it has added
    // nothing.
    EXPECT_FALSE(vec2.getVec2Value(0, p));
    EXPECT_EQ(vec2.vec2Values().count(), 0);
}

TEST(CtrlGridMF, ColourAndRotationRowsEditInTheirDialogAndStoreOnlyOnOk)
{
    FieldEditScript script;
    FieldEditScript* previous = setFieldEditScript(&script);
    CtrlGridMF colors(3);
    colors.color3Values().add(qwk::Color3F(0.1f, 0.2f, 0.3f));
    CtrlGridMF rgba(5);
    rgba.color4Values().add(qwk::Color4F(0.1f, 0.2f, 0.3f, 0.4f));
    CtrlGridMF rotations(17);
    rotations.rotationValues().add(qwk::Rotation3D());
    CtrlGridMF images(11);
    for (CtrlGridMF* grid : {&colors, &rgba, &rotations, &images})
        grid->rebuild();

    // Answers are queued before the call that uses them, since editInDialog returns only with the
    // answer already applied. A cancel must leave the old colour.
    script.addCancel();
    colors.editInDialog(0, 1);
    EXPECT_EQ(colors.color3Values().get(0).r, 0.1f);
    script.addAnswer(qwk::Color3F(1.0f, 0.5f, 0.0f));
    colors.editInDialog(0, 1);
    EXPECT_EQ(colors.color3Values().get(0).g, 0.5f);
    script.addAnswer(qwk::Color4F(1.0f, 0.5f, 0.0f, 0.25f));
    rgba.editInDialog(0, 1);
    EXPECT_EQ(rgba.color4Values().get(0).a, 0.25f);
    script.addAnswer(qwk::Rotation3D(qwk::Point3D(0.0, 0.0, 1.0), 2.0));
    rotations.editInDialog(0, 1);
    EXPECT_EQ(rotations.rotationValues().get(0).angle, 2.0);
    images.editInDialog(0, 1);
    // The cancelled dialog counts as opened, which is why Color appears twice. The image row adds
    // no title, so its edit request opens none of these dialogs.
    EXPECT_EQ(script.titles(), (std::vector<std::wstring>{L"Color", L"Color", L"ColorRGBA", L"Rotation"}));
    EXPECT_FALSE(script.hasAnswersLeft());
    setFieldEditScript(previous);

    qwk::Color3F color;
    float alpha = 0.0f;
    // The result tells whether the row has an alpha of its own, not whether it has a colour: the
    // plain colour row returns false and sets alpha to 1.
    EXPECT_FALSE(colors.getCellColor(0, color, alpha));
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_TRUE(rgba.getCellColor(0, color, alpha));
    EXPECT_EQ(alpha, 0.25f);
    EXPECT_FALSE(images.getCellColor(0, color, alpha));
    // The call before left red at 1, so zero here means the colour is reset for a row that has
    // none.
    EXPECT_EQ(color.r, 0.0f);
}

// A starting cell, a key, the expected answer on whether the grid handled it, and the cell where
// editing should end up. A starting row of -1 means no cell is being edited.
struct NavCase {
    const char* name;
    int fromRow, fromColumn;
    int key;
    bool answer;
    int toRow, toColumn;
};

// Tab runs through the value columns, then to the next row, and from the last cell back to the
// first. Arrows stop at the edges yet still count as handled. The index column is never a target:
// from there, or with no editing cell, the keys tried lead to column 1.
TEST(CtrlGridMF, NavigationKeysMoveTheEditingCell)
{
    using namespace qwk::key;
    // 3 rows of X, Y, Z.
    const NavCase cases[] = {
        {"no editing row", -1, -1, kDown, true, 0, 1},
        {"index column", 1, 0, kLeft, true, 1, 1},
        {"tab", 0, 1, kTab, true, 0, 2},
        {"tab wraps to the next row", 0, 3, kTab, true, 1, 1},
        {"tab from the last cell", 2, 3, kTab, true, 0, 1},
        {"left", 1, 2, kLeft, true, 1, 1},
        {"left edge", 1, 1, kLeft, true, 1, 1},
        {"up", 1, 2, kUp, true, 0, 2},
        {"top edge", 0, 2, kUp, true, 0, 2},
        {"right", 1, 2, kRight, true, 1, 3},
        {"right edge", 1, 3, kRight, true, 1, 3},
        {"down", 1, 2, kDown, true, 2, 2},
        {"bottom edge", 2, 2, kDown, true, 2, 2},
        {"other key", 1, 2, kEnter, false, 1, 2},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        CtrlGridMF grid(29);
        for (int i = 0; i < 3; ++i)
            grid.vec3Values().add(qwk::Point3D());
        grid.rebuild();
        if (c.fromRow >= 0)
            grid.openEditBox(c.fromRow, c.fromColumn);
        // Closing the box keeps the editing cell, so the key starts from the chosen position with
        // no editor open.
        grid.closeEditors();
        EXPECT_EQ(grid.onNavigationKey(c.key, true), c.answer);
        EXPECT_EQ(grid.editingRow(), c.toRow);
        EXPECT_EQ(grid.editingColumn(), c.toColumn);
    }
    CtrlGridMF empty(29);
    empty.rebuild();
    // With no rows there is nowhere to go, but the key is still reported as handled.
    EXPECT_TRUE(empty.onNavigationKey(kTab, true));
    EXPECT_EQ(empty.editingRow(), -1);
}

TEST(CtrlGridMF, TabInAPixelGridsEditBoxWrapsToTheFirstRow)
{
    CtrlGridMF grid(13);
    grid.setPixelMode(true, 3);
    for (int i = 0; i < 12; ++i)
        grid.longValues().add(i);
    grid.resize(400, 250);
    grid.show();
    grid.rebuild();
    // Lets the shown view finish its layout, so that the click lands on the cell that was meant.
    QCoreApplication::processEvents();
    gridtest::clickCell(grid, 3, 3);
    ASSERT_NE(grid.openEdit(), nullptr);
    grid.openEdit()->setText("1ff");
    // Tab has to store first and move afterwards: 1ff goes into entry 3 * 3 + 2 = 11, the last
    // one, and editing wraps to row 0, column 1.
    QTest::keyClick(grid.openEdit(), Qt::Key_Tab);
    EXPECT_EQ(grid.longValues().get(11), 511);
    EXPECT_EQ(grid.cellText(3, 3), L"FF");
    EXPECT_EQ(grid.editingRow(), 0);
    EXPECT_EQ(grid.editingColumn(), 1);
    ASSERT_NE(grid.openEdit(), nullptr);
    // The new box opens on entry 0 and shows its zero as two digits.
    EXPECT_EQ(grid.openEdit()->text(), "00");
    grid.closeEditors();
    gridtest::settle();
}

} // namespace
