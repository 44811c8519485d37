/*
 * Runs the field pane over a scene document with a Fog element and checks the rows it shows, the
 * editor kind it picks for a field type and the way the arrow keys move selection and editing row.
 * FieldsGrid supplies the fields, their types and the allowed values, while its remaining hooks do
 * nothing, so the results rest on GuiCtrlFields itself. setElement() builds the rows and must come
 * before a field is looked up. The tests find rows by field name and so do not depend on the order
 * of the element's fields.
 */
#include "../x3ddoc/SceneTestSupport.h"
#include "GridTestSupport.h"

#include "appframe/GuiCtrlFields.h"
#include "docmodel/GenValue.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The field pane's part over a scene document: each field of the element with
// its value text; Fog's fogType has allowed values.
class FieldsGrid : public GuiCtrlFields {
  public:
    std::optional<int> typeOverride; // when set, every row's field type

    void collectFields(GridTextStore& texts, std::vector<vrml::G3dField>& rowFields,
                       qwk::GenElem* element) override
    {
        std::vector<vrml::G3dField> fields;
        vrml::G3dBase::collectFields(element, fields);
        for (const vrml::G3dField& f : fields) {
            // Two texts and one entry in rowFields for each field keep the lists in step: row r
            // has texts 2r and 2r + 1. A field without a value still adds an empty text, or the
            // rows after it would shift.
            texts.add(f.name());
            texts.add(f.value() ? f.value()->toString() : std::wstring());
            rowFields.push_back(f);
        }
    }
    void getEnumValues(qwk::GenElem*, const std::wstring& fieldName, int, qwk::StringList& values) override
    {
        // Just this field has allowed values, and they are what gives it the list editor instead
        // of the plain one.
        if (fieldName == L"fogType") {
            values.add(L"LINEAR");
            values.add(L"EXPONENTIAL");
        }
    }
    int getFieldType(int row, int) override
    {
        // Lets a test ask for the editor of any type without an element that has such a field.
        if (typeOverride)
            return *typeOverride;
        const vrml::G3dField f = getRowField(row);
        // A row without a field counts as type 0.
        return f ? f.type() : 0;
    }
    bool afterCellEdit() override { return false; }
    void getCellText(int, int, std::wstring&) override {}
    void editInDialog(int, int) override {}
    void getComboValues(int, int, qwk::StringList&) override {}
    void setFromComboText(int, int, const std::wstring&) override {}
    void setFromEditText(int, int, const std::wstring&) override {}
    bool getCellColor(int, qwk::Color3F&, float&) override { return false; }
    bool getVec2Value(int, qwk::Point2D&) override { return false; }
    bool getVec3Value(int, qwk::Point3D&) override { return false; }
    void setVec2Value(int, const qwk::Point2D&) override {}
    void setVec3Value(int, const qwk::Point3D&) override {}
};

// Gives the first row whose field has this name, or -1, so the caller must check the result before
// using it as a row.
int rowOf(FieldsGrid& grid, const std::wstring& name)
{
    for (int row = 0; row < grid.rowCount(); ++row) {
        std::wstring n;
        grid.getFieldName(n, row);
        if (n == name)
            return row;
    }
    return -1;
}

TEST(GuiCtrlFields, ShowsTheFieldsOfTheElementSetAndNothingWithout)
{
    scenetest::SceneDoc s;
    qwk::GenElem* fog = scenetest::add(s.scene, L"Fog");
    FieldsGrid grid;
    std::vector<std::wstring> titles;
    std::vector<int> widths;
    grid.getColumns(titles, widths);
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"Field Name", L"Field Value"}));
    EXPECT_EQ(widths, (std::vector<int>{100, 200}));

    // Without an element a rebuild is allowed and leaves the grid empty.
    grid.rebuild();
    EXPECT_EQ(grid.rowCount(), 0);
    grid.setElement(s.scene, vrml::G3dField(), fog);
    ASSERT_GT(grid.rowCount(), 2) << "setElement rebuilds at once";
    const int fogType = rowOf(grid, L"fogType");
    ASSERT_GE(fogType, 0);
    EXPECT_EQ(grid.cellText(fogType, 1), L"LINEAR");
    EXPECT_EQ(grid.getRowField(fogType).name(), L"fogType");
    EXPECT_EQ(grid.getRowData(fogType)->editorKind, 2) << "an enumerated string gets the list";

    // Starts with a text so that the check shows the name being cleared for a row past the end,
    // not just left alone.
    std::wstring name = L"stale";
    grid.getFieldName(name, grid.rowCount());
    EXPECT_EQ(name, L"");
    // Rows just before the first and just after the last both give an empty field.
    EXPECT_FALSE(grid.getRowField(-1));
    EXPECT_FALSE(grid.getRowField(grid.rowCount()));

    // A null element takes the rows away again at once.
    grid.setElement(s.scene, vrml::G3dField(), nullptr);
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST(GuiCtrlFields, EditorKindByFieldType)
{
    scenetest::SceneDoc s;
    qwk::GenElem* fog = scenetest::add(s.scene, L"Fog");
    FieldsGrid grid;
    grid.setElement(s.scene, vrml::G3dField(), fog);
    const int fogType = rowOf(grid, L"fogType");
    const int color = rowOf(grid, L"color");
    struct Case {
        int type;
        int kind;
    };
    // Pairs of field type and expected editor kind: types 25 and 27 give kind 5, the two-number
    // popup, and 29 and 31 give kind 6, the three-number one. Types outside the known range, such
    // as 90 and -1, give 0.
    const Case cases[] = {{0, 0},  {1, 2},  {2, 4},  {3, 3},  {5, 3},  {7, 1},  {9, 1},  {11, 4}, {13, 1},
                          {16, 4}, {17, 4}, {20, 4}, {21, 1}, {23, 1}, {25, 5}, {27, 5}, {29, 6}, {31, 6},
                          {32, 4}, {33, 7}, {34, 0}, {35, 7}, {36, 0}, {90, 0}, {-1, 0}};
    for (const Case& c : cases) {
        grid.typeOverride = c.type;
        EXPECT_EQ(grid.getEditorKind(color), c.kind) << c.type;
    }
    // For this type the field decides as well: fogType has allowed values and gets kind 2, color
    // has none and gets kind 1.
    grid.typeOverride = 19;
    EXPECT_EQ(grid.getEditorKind(fogType), 2) << "SFString with allowed values";
    EXPECT_EQ(grid.getEditorKind(color), 1) << "SFString without";
}

TEST(GuiCtrlFields, UpAndDownMoveTheSelectionAndTheEditingRowFollows)
{
    scenetest::SceneDoc s;
    qwk::GenElem* fog = scenetest::add(s.scene, L"Fog");
    FieldsGrid grid;
    grid.resize(320, 240);
    grid.show();
    grid.setElement(s.scene, vrml::G3dField(), fog);
    // The moves below go as far as row 2, so three rows are needed.
    ASSERT_GT(grid.rowCount(), 2);
    grid.setFocus();
    ASSERT_TRUE(grid.selectRow(0));
    EXPECT_EQ(grid.editingRow(), 0);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(grid.editingRow(), 1);
    // Down goes from row 1 to 2 and Up back to 1, so a key that did nothing would not cancel out
    // unnoticed on both sides of the first step.
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.editingRow(), 1);
    // One past the last row is refused with false.
    EXPECT_FALSE(grid.selectRow(grid.rowCount()));
}

} // namespace
