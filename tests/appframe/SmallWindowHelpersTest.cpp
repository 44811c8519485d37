/*
 * Exercises a table header that draws images beside its titles and a tree list that is filled from
 * a flat list of strings. The header is rendered into a picture whose pixels are counted by
 * colour. The list tests set columns first, then fill rows, and read back texts, alignments,
 * widths and selection through the tree widget's own interface. Replacing rows is judged against a
 * second list filled from scratch, and by comparing item pointers to see which rows survived.
 */
#include "appframe/CtrlHeader.h"
#include "appframe/WListCtrl.h"
#include "base/StringList.h"

#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Counts exact colour matches only, so blended edge pixels of text are left out. QRect's bottom
// and right are the last row and column inside the area, hence the inclusive bounds. The area must
// lie within the image.
int countPixels(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

TEST(CtrlHeader, TitlesAreBlueAndImageIndexZeroShowsNoImage)
{
    QTableView view;
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"First", "Second"});
    auto* header = new CtrlHeader;
    view.setHorizontalHeader(header);
    view.setModel(&model);
    view.setColumnWidth(0, 120);
    view.setColumnWidth(1, 120);
    view.resize(300, 120);
    view.show();
    QPixmap red(8, 8);
    red.fill(Qt::red);
    QPixmap green(8, 8);
    // Red and green appear nowhere else in the test's setup, so a pixel count tells which image
    // was drawn.
    green.fill(Qt::green);
    header->setImageList({red, green});
    header->setItemImage(0, 0);
    header->setItemImage(1, 1);
    const QImage image = header->grab().toImage();
    const QRect first(0, 0, 120, image.height());
    // The second section starts at x 120, right after the first one's 120 pixels.
    const QRect second(120, 0, 120, image.height());
    EXPECT_GT(countPixels(image, first, QColor(0, 0, 255)), 0);
    EXPECT_GT(countPixels(image, second, QColor(0, 0, 255)), 0);
    EXPECT_EQ(countPixels(image, image.rect(), Qt::red), 0) << "image 0 is not drawn";
    // 64 is the whole 8 by 8 image, so it has to be drawn complete and unscaled.
    EXPECT_EQ(countPixels(image, second, Qt::green), 64);
}

// A row that does not exist gives an empty list, because topLevelItem returns null for it. The
// case without columns depends on this when it asks for row 0.
QStringList rowTexts(const WListCtrl& list, int row)
{
    QStringList texts;
    const QTreeWidgetItem* item = list.topLevelItem(row);
    for (int c = 0; item && c < list.columnCount(); ++c)
        texts.push_back(item->text(c));
    return texts;
}

TEST(WListCtrl, FillRowsCutsTextsAndTakesWholeRowsOnly)
{
    struct Case {
        const char* name;
        int columnCount;
        std::vector<std::wstring> strings;
        int rows;
        std::vector<int> firstRowLengths;
    };
    const std::wstring t300(300, L'a');
    const std::wstring t193(193, L'b');
    const std::wstring t250(250, L'c');
    // The first column's text is cut at 195 characters and the second's at 199: 300 characters
    // become 195, 193 stay as they are, and 250 become 199. Three strings over two columns make
    // one row, and the third is dropped. A column count of 0 makes no rows, even with strings
    // given.
    const Case cases[] = {
        {"long first text", 2, {t300, L"x"}, 1, {195, 1}},
        {"first text of 193", 2, {t193, L"x"}, 1, {193, 1}},
        {"other texts at 199", 2, {L"x", t250}, 1, {1, 199}},
        {"partial row dropped", 2, {L"a", L"b", L"c"}, 1, {1, 1}},
        {"no columns", 0, {L"a", L"b"}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WListCtrl list;
        list.setColumns(2, {100, 80}, {L"Name", L"Value"}, {true, false});
        qwk::StringList strings;
        for (const std::wstring& s : c.strings)
            strings.add(s);
        list.fillRows(c.columnCount, strings);
        ASSERT_EQ(list.topLevelItemCount(), c.rows);
        std::vector<int> lengths;
        for (const QString& text : rowTexts(list, 0))
            lengths.push_back(static_cast<int>(text.size()));
        if (c.rows > 0) {
            EXPECT_EQ(lengths, c.firstRowLengths);
        }
    }
}

TEST(WListCtrl, SetColumnsReplacesTheColumnsAndNoSelectionIsMinusOne)
{
    WListCtrl list;
    list.setColumns(3, {50, 60, 70}, {L"A", L"B", L"C"}, {true, true, true});
    // The second call replaces the three columns and adds nothing to them. In the last argument
    // true means left-aligned and false right-aligned, so Size goes to the right.
    list.setColumns(2, {80, 90}, {L"Name", L"Size"}, {true, false});
    ASSERT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.headerItem()->text(0), "Name");
    EXPECT_EQ(list.headerItem()->text(1), "Size");
    EXPECT_EQ(list.columnWidth(1), 90);
    EXPECT_TRUE(list.headerItem()->textAlignment(1) & Qt::AlignRight);
    EXPECT_EQ(list.getSelectedRow(), -1);
    // The flat list is read row by row: a, 1, b, 2 over two columns gives the rows (a, 1) and (b,
    // 2).
    qwk::StringList strings;
    for (const wchar_t* s : {L"a", L"1", L"b", L"2"})
        strings.add(s);
    list.fillRows(2, strings);
    EXPECT_EQ(list.topLevelItem(1)->textAlignment(0), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(list.topLevelItem(1)->textAlignment(1), int(Qt::AlignRight | Qt::AlignVCenter))
        << "a row's cells take their column's alignment";
    list.topLevelItem(1)->setTextAlignment(1, Qt::AlignHCenter);
    EXPECT_EQ(list.topLevelItem(1)->textAlignment(1), int(Qt::AlignHCenter)) << "one cell's own alignment";
    // Having rows is not enough; the result stays -1 until a row is really selected.
    EXPECT_EQ(list.getSelectedRow(), -1);
    list.topLevelItem(1)->setSelected(true);
    EXPECT_EQ(list.getSelectedRow(), 1);
}

qwk::StringList stringsOf(const std::vector<std::wstring>& texts)
{
    qwk::StringList strings;
    for (const std::wstring& text : texts)
        strings.add(text);
    return strings;
}

// What a row shows: its texts and their alignments.
std::vector<std::pair<QString, int>> rowCells(const WListCtrl& list, int row)
{
    std::vector<std::pair<QString, int>> cells;
    const QTreeWidgetItem* item = list.topLevelItem(row);
    // Goes by the item's own column count and not the list's, so that a cell left over from a
    // wider row would show up in the comparison.
    for (int c = 0; item && c < item->columnCount(); ++c)
        cells.emplace_back(item->text(c), item->textAlignment(c));
    return cells;
}

// Each case fills a list, replaces its rows, and compares the result with a fresh list filled with
// the new texts. The item pointers noted beforehand then tell how many leading rows were kept and
// not rebuilt.
TEST(WListCtrl, ReplaceRowsLeavesWhatClearAndFillLeaveKeepingTheUnchangedRows)
{
    // The texts hold UTF-8 bytes, one per character, as the core's texts do.
    const std::wstring eAcute{0xC3, 0xA9};
    // Shares its first byte C3 with the other letter, so only a comparison that reaches the second
    // byte sees the change.
    const std::wstring eGrave{0xC3, 0xA8};
    const std::wstring t300(300, L'a');
    struct Case {
        const char* name;
        int oldColumns;
        std::vector<std::wstring> before, after;
        int kept; // rows from the first on that stay the same objects
    };
    // Rows are kept up to the first difference. With a middle row changed from b to B, row 0 stays
    // and kept is 1, although the last row has the same texts as before. Texts compare as they are
    // shown after cutting: 195 letters before and 300 after both show 195, so that row is kept.
    const Case cases[] = {
        {"a row appended", 2, {L"1", L"a", L"2", L"b"}, {L"1", L"a", L"2", L"b", L"3", L"c"}, 2},
        {"nothing changed", 2, {L"1", L"a", L"2", L"b"}, {L"1", L"a", L"2", L"b"}, 2},
        {"the last row gone", 2, {L"1", L"a", L"2", L"b"}, {L"1", L"a"}, 1},
        {"a middle row changed",
         2,
         {L"1", L"a", L"2", L"b", L"3", L"c"},
         {L"1", L"a", L"2", L"B", L"3", L"c"},
         1},
        {"the first row gone", 2, {L"1", L"a", L"2", L"b"}, {L"1", L"b"}, 0},
        {"all rows gone", 2, {L"1", L"a"}, {}, 0},
        {"a text of two-byte characters kept", 2, {eAcute, L"a"}, {eAcute, L"a"}, 1},
        {"a two-byte character changed", 2, {eAcute, L"a"}, {eGrave, L"a"}, 0},
        {"an empty text against a text", 2, {L"", L"a"}, {L"x", L"a"}, 0},
        {"a cut text kept", 2, {t300, L"a"}, {t300, L"a"}, 1},
        {"a text longer than its cut one", 2, {t300.substr(0, 195), L"a"}, {t300, L"a"}, 1},
        {"rows of three columns before", 3, {L"1", L"a", L"x"}, {L"1", L"a"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WListCtrl list;
        list.setColumns(2, {100, 80}, {L"Name", L"Value"}, {true, false});
        list.fillRows(c.oldColumns, stringsOf(c.before));
        std::vector<QTreeWidgetItem*> before;
        for (int r = 0; r < list.topLevelItemCount(); ++r)
            before.push_back(list.topLevelItem(r));
        // Row 0 is made current and selected so that the checks below prove replaceRows clears
        // both, even when that very row is kept.
        if (list.topLevelItemCount() > 0) {
            list.setCurrentItem(list.topLevelItem(0));
            list.topLevelItem(0)->setSelected(true);
        }
        list.replaceRows(2, stringsOf(c.after));

        WListCtrl fresh;
        fresh.setColumns(2, {100, 80}, {L"Name", L"Value"}, {true, false});
        fresh.fillRows(2, stringsOf(c.after));
        ASSERT_EQ(list.topLevelItemCount(), fresh.topLevelItemCount());
        for (int r = 0; r < fresh.topLevelItemCount(); ++r)
            EXPECT_EQ(rowCells(list, r), rowCells(fresh, r)) << "row " << r;
        EXPECT_EQ(list.getSelectedRow(), -1);
        EXPECT_EQ(list.currentItem(), nullptr);
        int kept = 0;
        // Stops at the first row that is a different object, so only an unbroken run from the top
        // counts.
        while (kept < list.topLevelItemCount() && kept < static_cast<int>(before.size()) &&
               list.topLevelItem(kept) == before[static_cast<size_t>(kept)])
            ++kept;
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(WListCtrl, ResetColumnsKeepsTheRowsOnlyUnderTheSameColumns)
{
    WListCtrl list;
    list.setColumns(2, {100, 80}, {L"Name", L"Value"}, {true, false});
    list.fillRows(2, stringsOf({L"a", L"1"}));
    // Stands in for a user dragging the column wider; resetting to the same columns must bring
    // back 100 and still keep the row.
    list.setColumnWidth(0, 300);
    list.resetColumns(2, {100, 80}, {L"Name", L"Value"}, {true, false});
    EXPECT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.columnWidth(0), 100) << "the widths are set again";
    // The first pass keeps both titles and changes the alignment of column 1, along with its width
    // from 80 to 90. The second changes its title to Size and its alignment back.
    for (const std::vector<bool>& aligned : {std::vector<bool>{true, true}, std::vector<bool>{true, false}}) {
        const std::wstring second = aligned[1] ? L"Value" : L"Size";
        // Filled again in each pass, since the reset before it has emptied the list and there must
        // be a row to lose.
        list.fillRows(2, stringsOf({L"b", L"2"}));
        list.resetColumns(2, {100, 90}, {L"Name", second}, aligned);
        EXPECT_EQ(list.topLevelItemCount(), 0) << "other columns, as setColumns";
        EXPECT_EQ(list.headerItem()->text(1), QString::fromStdWString(second));
        EXPECT_EQ(list.columnWidth(1), 90);
    }
}

} // namespace
