#include "appframe/WListCtrl.h"

#include "appframe/GridTextStore.h"
#include "appframe/QtText.h"
#include "base/StringList.h"

#include <QHeaderView>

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
    for (int r = 0; r < rows; ++r) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < columnCount; ++c) {
            const std::wstring text = strings.get(r * columnCount + c);
            // The first text keeps up to 195 characters once it is past 190.
            const int limit = c == 0 ? kMaxFirstTextChars : kMaxOtherTextChars;
            item->setText(c, toQString(cutToCharacters(text, limit)));
            if (c < static_cast<int>(m_alignments.size()))
                item->setTextAlignment(c, m_alignments[c]);
        }
        items.push_back(item);
    }
    addTopLevelItems(items);
}
