// A list in report view (rows of texts under titled columns), with the three
// operations the list dialogs use to set it up, fill it and read its selection.
#pragma once

#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

namespace qwk {
class StringList;
}

class WListCtrl : public QTreeWidget {
    Q_OBJECT

  public:
    static constexpr int kMaxFirstTextChars = 195; // a first text longer than 190 is cut here
    static constexpr int kMaxOtherTextChars = 199;

    explicit WListCtrl(QWidget* parent = nullptr);

    // The first selected row, -1 when none.
    int getSelectedRow() const;
    // Replaces the columns: column i with titles[i], widths[i], left-aligned
    // when leftAligned[i], else right-aligned.
    void setColumns(int count, const std::vector<int>& widths, const std::vector<std::wstring>& titles,
                    const std::vector<bool>& leftAligned);
    // Appends the strings row by row, columnCount to a row; a trailing
    // partial row is dropped.
    void fillRows(int columnCount, const qwk::StringList& strings);
    // As setColumns, except that when the list has these titles and
    // alignments already its rows stay and only the widths are set again.
    void resetColumns(int count, const std::vector<int>& widths, const std::vector<std::wstring>& titles,
                      const std::vector<bool>& leftAligned);
    // The list afterwards holds what clear and fillRows would leave, with no
    // row selected or current; rows whose texts are unchanged are kept as
    // they are rather than made again, so refilling a long list after a
    // small change costs little more than reading the strings.
    void replaceRows(int columnCount, const qwk::StringList& strings);

  private:
    // A new row of the strings from index first on, columnCount of them; its
    // cells take their alignment from the shared column table.
    QTreeWidgetItem* makeRow(int columnCount, const qwk::StringList& strings, int first,
                             const std::shared_ptr<const std::vector<Qt::Alignment>>& alignments) const;
    // Whether the item shows the row of strings from index first on exactly
    // as makeRow would show it.
    bool rowShows(const QTreeWidgetItem& item, int columnCount, const qwk::StringList& strings,
                  int first) const;

    std::vector<Qt::Alignment> m_alignments;
};
