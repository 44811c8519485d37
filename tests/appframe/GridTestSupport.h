// A small grid for the grid tests: its model hooks answer from a table of
// rows and record each call, so a test sees what the grid asked and stored.
#pragma once

#include "appframe/CtrlQwkGrid.h"
#include "base/Colors.h"
#include "base/KeyCodes.h"
#include "base/Points.h"
#include "base/StringList.h"

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

namespace gridtest {

// What the grid is told about one row. The one vector serves both vector editors; the two-number
// one uses just its x and y.
struct Row {
    std::vector<std::wstring> texts; // one per column
    int kind = 0;                    // editor kind
    int fieldType = 19;              // of the value cells
    std::vector<std::wstring> comboValues;
    qwk::Color3F color;
    float alpha = 1.0f;
    bool showAlpha = false;
    bool hasVector = true; // what getVec2Value / getVec3Value answer
    qwk::Point3D vector;
};

// A test changes the public table directly and calls rebuild() to have the grid read it again. The
// setters write back into the same table, so the outcome of an edit can be checked there.
class TestGrid : public CtrlQwkGrid {
  public:
    std::vector<std::wstring> titles{L"Name", L"Value"};
    std::vector<int> widths{100, 200};
    std::vector<Row> rows;
    std::wstring emptyText;
    bool navigation = false;
    // Every hook call after the rebuild's getRows, in order.
    std::vector<std::string> calls;
    int afterCellEditCount = 0;

    bool allowsCellNavigation() override { return navigation; }
    // Moves the editing cell. Tab steps through the columns from 1 on and then to column 1 of the
    // next row, going round at the end: with two columns and three rows, (0,1) leads to (1,1) and
    // (2,1) back to (0,1). Up and Down stop at the first and last row but still count as handled.
    bool onNavigationKey(int key, bool closeFirst) override
    {
        calls.push_back("onNavigationKey " + std::to_string(key));
        const int n = static_cast<int>(rows.size());
        // Leaves before the editors are closed, so an unhandled key disturbs nothing. The test for
        // an empty table also keeps the remainder by n below from dividing by zero.
        if (n == 0 || (key != qwk::key::kTab && key != qwk::key::kUp && key != qwk::key::kDown))
            return false;
        if (closeFirst)
            closeEditors();
        // With no cell being edited, the move starts from row 0 and column 1, the first value
        // cell.
        int r = std::max(editingRow(), 0);
        int c = std::max(editingColumn(), 1);
        if (key == qwk::key::kTab) {
            if (c + 1 < columnCount())
                ++c;
            else {
                r = (r + 1) % n;
                c = 1;
            }
        } else if (key == qwk::key::kUp && r > 0)
            --r;
        else if (key == qwk::key::kDown && r + 1 < n)
            ++r;
        setEditingCell(r, c);
        return true;
    }
    void getColumns(std::vector<std::wstring>& t, std::vector<int>& w) override
    {
        t = titles;
        w = widths;
    }
    void getEmptyText(std::wstring& text) override { text = emptyText; }
    void getRows(GridTextStore& texts, int& rowCount, int& columnCount, std::vector<int>& userValues) override
    {
        // Starts the record afresh, so a test sees just the calls made after the latest rebuild.
        calls.clear();
        afterCellEditCount = 0;
        columnCount = static_cast<int>(titles.size());
        rowCount = static_cast<int>(rows.size());
        // The texts go into one flat list, columnCount for each row. A row with too few texts is
        // filled up with empty ones, or the texts of the rows after it would move into the wrong
        // cells.
        for (const Row& row : rows)
            for (int c = 0; c < columnCount; ++c)
                texts.add(c < static_cast<int>(row.texts.size()) ? row.texts[c] : std::wstring());
        userValues.assign(rows.size(), 0);
    }
    bool afterCellEdit() override
    {
        ++afterCellEditCount;
        return true;
    }
    void getCellText(int row, int column, std::wstring& text) override
    {
        // Recorded before the range check, so a request for a cell outside the table shows up too;
        // it is answered with an empty text.
        calls.push_back("getCellText " + std::to_string(row) + " " + std::to_string(column));
        text =
            inRows(row) && column < static_cast<int>(rows[row].texts.size()) ? rows[row].texts[column] : L"";
    }
    int getEditorKind(int row) override { return inRows(row) ? rows[row].kind : 0; }
    int getFieldType(int row, int column) override
    {
        // Column 0 holds the names and answers 19 whatever type the row's value has.
        return inRows(row) && column > 0 ? rows[row].fieldType : 19;
    }
    void editInDialog(int row, int column) override { calls.push_back("editInDialog " + cell(row, column)); }
    void getComboValues(int row, int, qwk::StringList& values) override
    {
        if (inRows(row))
            for (const std::wstring& v : rows[row].comboValues)
                values.add(v);
    }
    void setFromComboText(int row, int column, const std::wstring& text) override
    {
        // The record reads like "setFromComboText 2 1 beta": row, column, then the chosen text.
        calls.push_back("setFromComboText " + cell(row, column) + " " + narrow(text));
        if (inRows(row))
            rows[row].texts[column] = text;
    }
    void setFromEditText(int row, int column, const std::wstring& text) override
    {
        calls.push_back("setFromEditText " + cell(row, column) + " " + narrow(text));
        // A column the row has no text for is recorded above but not stored.
        if (inRows(row) && column < static_cast<int>(rows[row].texts.size()))
            rows[row].texts[column] = text;
    }
    // The result says whether alpha is to be shown, not whether there is a colour: a row with
    // showAlpha false still fills in both values. A row outside the table leaves the colour alone
    // and sets alpha to 1.
    bool getCellColor(int row, qwk::Color3F& color, float& alpha) override
    {
        alpha = 1.0f;
        if (!inRows(row))
            return false;
        color = rows[row].color;
        alpha = rows[row].alpha;
        return rows[row].showAlpha;
    }
    bool getVec2Value(int row, qwk::Point2D& value) override
    {
        if (!inRows(row) || !rows[row].hasVector)
            return false;
        value = qwk::Point2D(rows[row].vector.x, rows[row].vector.y);
        return true;
    }
    bool getVec3Value(int row, qwk::Point3D& value) override
    {
        if (!inRows(row) || !rows[row].hasVector)
            return false;
        value = rows[row].vector;
        return true;
    }
    void setVec2Value(int row, const qwk::Point2D& value) override
    {
        calls.push_back("setVec2Value " + std::to_string(row));
        // Sets z to 0 and leaves the row's text as it is. The row must exist, as there is no range
        // check here or in setVec3Value.
        rows[row].vector = qwk::Point3D(value.x, value.y, 0.0);
    }
    void setVec3Value(int row, const qwk::Point3D& value) override
    {
        calls.push_back("setVec3Value " + std::to_string(row));
        rows[row].vector = value;
    }

    bool inRows(int row) const { return row >= 0 && row < static_cast<int>(rows.size()); }
    static std::string cell(int row, int column)
    {
        return std::to_string(row) + " " + std::to_string(column);
    }
    // Casts each character to char, so the record is readable for plain ASCII texts, which is what
    // the tests type.
    static std::string narrow(const std::wstring& text)
    {
        std::string out;
        for (wchar_t c : text)
            out.push_back(static_cast<char>(c));
        return out;
    }
    using CtrlQwkGrid::setEditingCell;
};

// The centre of a cell in the grid's viewport.
inline QPoint cellCentre(const CtrlQwkGrid& grid, int row, int column)
{
    return QPoint(grid.columnViewportPosition(column) + grid.columnWidth(column) / 2,
                  grid.rowViewportPosition(row) + grid.rowHeight(row) / 2);
}

// The position comes from the laid-out columns and rows, so the grid must be built, and the cell
// in view, before the click.
inline void clickCell(CtrlQwkGrid& grid, int row, int column)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(grid, row, column));
}

// Runs the deferred deletions of closed editors.
inline void settle()
{
    // Outside a running event loop processEvents() alone does not carry out deleteLater(), so
    // these events are sent by their type first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A grid with one row per editor kind 0 to 7 (row i has kind i), shown.
inline void fillKindRows(TestGrid& grid)
{
    // Appends to the rows already there; row 3, for example, reads "row3" and "value3" when the
    // table was empty before.
    for (int kind = 0; kind <= 7; ++kind) {
        Row row;
        row.texts = {L"row" + std::to_wstring(kind), L"value" + std::to_wstring(kind)};
        row.kind = kind;
        row.comboValues = {L"alpha", L"beta"};
        grid.rows.push_back(row);
    }
}

// A grid of fillKindRows, sized, shown and built.
inline void showKindRows(TestGrid& grid, int width = 360, int height = 260)
{
    fillKindRows(grid);
    grid.resize(width, height);
    grid.show();
    grid.rebuild();
}

} // namespace gridtest
