#include "appframe/WListCtrl.h"

#include "appframe/GridTextStore.h"
#include "appframe/QtText.h"
#include "base/StringList.h"

#include <QHeaderView>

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
    const int n =
        std::max(0, std::min({count, static_cast<int>(widths.size()), static_cast<int>(titles.size()),
                              static_cast<int>(leftAligned.size())}));
    m_alignments.clear();
    QStringList labels;
    for (int i = 0; i < n; ++i) {
        labels.push_back(toQString(titles[i]));
        m_alignments.push_back((leftAligned[i] ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    setColumnCount(n);
    setHeaderLabels(labels);
    for (int i = 0; i < n; ++i) {
        headerItem()->setTextAlignment(i, m_alignments[i]);
        setColumnWidth(i, widths[i]);
    }
}

void WListCtrl::fillRows(int columnCount, const qwk::StringList& strings)
{
    if (columnCount <= 0)
        return;
    const int rows = strings.count() / columnCount;
    QList<QTreeWidgetItem*> items;
    items.reserve(rows);
    const auto alignments = std::make_shared<const std::vector<Qt::Alignment>>(m_alignments);
    for (int r = 0; r < rows; ++r) {
        auto* item = new AlignedRowItem(alignments);
        // The last column first: the item then sizes its column storage once.
        for (int c = columnCount - 1; c >= 0; --c) {
            const std::wstring text = strings.get(r * columnCount + c);
            // The first text keeps up to 195 characters once it is past 190;
            // a text no longer than the limit in code units is kept whole.
            const int limit = c == 0 ? kMaxFirstTextChars : kMaxOtherTextChars;
            if (text.size() <= static_cast<size_t>(limit))
                item->setText(c, toQString(text));
            else
                item->setText(c, toQString(cutToCharacters(text, limit)));
        }
        items.push_back(item);
    }
    addTopLevelItems(items);
}
