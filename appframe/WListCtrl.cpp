#include "appframe/WListCtrl.h"

#include "appframe/GridTextStore.h"
#include "appframe/QtText.h"
#include "base/StringList.h"

#include <QHeaderView>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

// A filled row: its cells answer the alignment of their column from one
// table the rows of a fill share, unless a cell was given its own. A list
// of many thousand rows then keeps no alignment entry per cell.
class AlignedRowItem : public QTreeWidgetItem {
  public:
    explicit AlignedRowItem(std::shared_ptr<const std::vector<Qt::Alignment>> alignments)
        : m_alignments(std::move(alignments))
    {
    }
    QVariant data(int column, int role) const override
    {
        QVariant value = QTreeWidgetItem::data(column, role);
        if (role == Qt::TextAlignmentRole && !value.isValid() && column >= 0 && column < columnCount() &&
            static_cast<size_t>(column) < m_alignments->size())
            return QVariant(static_cast<int>((*m_alignments)[static_cast<size_t>(column)]));
        return value;
    }

  private:
    std::shared_ptr<const std::vector<Qt::Alignment>> m_alignments;
};

// The columns setColumns makes: no more than every vector has an entry for.
int usableColumns(int count, const std::vector<int>& widths, const std::vector<std::wstring>& titles,
                  const std::vector<bool>& leftAligned)
{
    return std::max(0, std::min({count, static_cast<int>(widths.size()), static_cast<int>(titles.size()),
                                 static_cast<int>(leftAligned.size())}));
}

Qt::Alignment columnAlignment(bool leftAligned)
{
    return (leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

int cellLimit(int column)
{
    // The first text keeps up to 195 characters once it is past 190.
    return column == 0 ? WListCtrl::kMaxFirstTextChars : WListCtrl::kMaxOtherTextChars;
}

QString cellText(const std::wstring& text, int column)
{
    // A text no longer than the limit in code units is kept whole.
    const int limit = cellLimit(column);
    if (text.size() <= static_cast<size_t>(limit))
        return toQString(text);
    return toQString(cutToCharacters(text, limit));
}

// Whether shown is what cellText makes of text. Plain ASCII within the limit
// converts character for character, so the usual text is compared without
// being converted.
bool showsText(const QString& shown, const std::wstring& text, int column)
{
    if (text.size() <= static_cast<size_t>(cellLimit(column))) {
        size_t i = 0;
        for (; i < text.size(); ++i) {
            const auto code = static_cast<uint32_t>(text[i]);
            if (code - 1u >= 0x7Fu)
                break;
            if (i >= static_cast<size_t>(shown.size()) ||
                shown.at(static_cast<qsizetype>(i)).unicode() != code)
                return false;
        }
        if (i == text.size())
            return static_cast<size_t>(shown.size()) == text.size();
    }
    return shown == cellText(text, column);
}

} // namespace

WListCtrl::WListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setStretchLastSection(false);
}

int WListCtrl::getSelectedRow() const
{
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void WListCtrl::setColumns(int count, const std::vector<int>& widths, const std::vector<std::wstring>& titles,
                           const std::vector<bool>& leftAligned)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    clear();
    setColumnCount(0);
    const int n = usableColumns(count, widths, titles, leftAligned);
    m_alignments.clear();
    QStringList labels;
    for (int i = 0; i < n; ++i) {
        labels.push_back(toQString(titles[i]));
        m_alignments.push_back(columnAlignment(leftAligned[i]));
    }
    setColumnCount(n);
    setHeaderLabels(labels);
    for (int i = 0; i < n; ++i) {
        headerItem()->setTextAlignment(i, m_alignments[i]);
        setColumnWidth(i, widths[i]);
    }
}

void WListCtrl::resetColumns(int count, const std::vector<int>& widths,
                             const std::vector<std::wstring>& titles, const std::vector<bool>& leftAligned)
{
    const int n = usableColumns(count, widths, titles, leftAligned);
    bool same = columnCount() == n && static_cast<int>(m_alignments.size()) == n;
    for (int i = 0; same && i < n; ++i)
        same = m_alignments[i] == columnAlignment(leftAligned[i]) &&
               headerItem()->text(i) == toQString(titles[i]);
    if (!same)
        return setColumns(count, widths, titles, leftAligned);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int i = 0; i < n; ++i)
        setColumnWidth(i, widths[i]);
}

QTreeWidgetItem* WListCtrl::makeRow(int columnCount, const qwk::StringList& strings, int first,
                                    const std::shared_ptr<const std::vector<Qt::Alignment>>& alignments) const
{
    auto* item = new AlignedRowItem(alignments);
    // The last column first: the item then sizes its column storage once.
    for (int c = columnCount - 1; c >= 0; --c)
        item->setText(c, cellText(strings.get(first + c), c));
    return item;
}

bool WListCtrl::rowShows(const QTreeWidgetItem& item, int columnCount, const qwk::StringList& strings,
                         int first) const
{
    if (item.columnCount() != columnCount)
        return false;
    for (int c = 0; c < columnCount; ++c) {
        const QVariant alignment = item.data(c, Qt::TextAlignmentRole);
        const bool aligned = c < static_cast<int>(m_alignments.size());
        if (alignment.isValid() != aligned ||
            (aligned && qvariant_cast<Qt::Alignment>(alignment) != m_alignments[c]))
            return false;
        if (!showsText(item.text(c), strings.get(first + c), c))
            return false;
    }
    return true;
}

void WListCtrl::fillRows(int columnCount, const qwk::StringList& strings)
{
    if (columnCount <= 0)
        return;
    const int rows = strings.count() / columnCount;
    QList<QTreeWidgetItem*> items;
    items.reserve(rows);
    const auto alignments = std::make_shared<const std::vector<Qt::Alignment>>(m_alignments);
    for (int r = 0; r < rows; ++r)
        items.push_back(makeRow(columnCount, strings, r * columnCount, alignments));
    addTopLevelItems(items);
}

void WListCtrl::replaceRows(int columnCount, const qwk::StringList& strings)
{
    const int rows = columnCount > 0 ? strings.count() / columnCount : 0;
    // A sorting list places rows by their texts rather than in this order.
    if (rows == 0 || isSortingEnabled()) {
        clear();
        fillRows(columnCount, strings);
        return;
    }
    selectionModel()->clear();
    const int present = topLevelItemCount();
    int kept = 0;
    while (kept < std::min(rows, present) &&
           rowShows(*topLevelItem(kept), columnCount, strings, kept * columnCount))
        ++kept;
    QList<QTreeWidgetItem*> items;
    if (kept < present) {
        // Every row from the first changed one on is made again. All rows
        // are taken out and the kept ones put back: one removal and one
        // insertion for the view instead of one per row.
        items = invisibleRootItem()->takeChildren();
        qDeleteAll(items.begin() + kept, items.end());
        items.resize(kept);
    }
    items.reserve(rows);
    const auto alignments = std::make_shared<const std::vector<Qt::Alignment>>(m_alignments);
    for (int r = kept; r < rows; ++r)
        items.push_back(makeRow(columnCount, strings, r * columnCount, alignments));
    addTopLevelItems(items);
}
