/*
 * Ties a tab bar and a list to one pages object, which holds the element, the titles, the current
 * page and the clicked and selected rows. A new element rebuilds the tabs from the titles and then
 * refills the list. The user's tab choices arrive by signal and mouse clicks through an event
 * filter; both are recorded in the pages object before it acts on them. When it reports a change,
 * the frame updates its views, which needs a successful create first. Tab changes made by the code
 * run with signals blocked, so they don't pass for the user's.
 */
#include "view3d/window/DockBarInfo.h"

#include "appframe/QtText.h"
#include "appframe/WListCtrl.h"
#include "view3d/window/GuiInfoPages.h"
#include "view3d/window/WnMainFrame3DDock.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

// content_ must be declared before tabs_ and list_, since both take it as parent in the
// initialiser list. Qt deletes the three widgets with the pane.
DockBarInfo::DockBarInfo(GuiInfoPages* pages)
    : pages_(pages), content_(new QWidget(this)), tabs_(new QTabBar(content_)), list_(new WListCtrl(content_))
{
    tabs_->setObjectName(QStringLiteral("Pane-%1").arg(kTabId));
    tabs_->setGeometry(0, 0, 300, kTabHeight);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    list_->setObjectName(QStringLiteral("Pane-%1").arg(kListId));
    list_->setGeometry(0, 100, 300, 100);
    list_->header()->setSectionsClickable(false);
    // Unsorted rows keep the order in which the page filled them, so a clicked row number matches
    // that order.
    list_->setSortingEnabled(false);
    // An item view receives its mouse events on the viewport, so a filter on the list itself would
    // miss the clicks.
    list_->viewport()->installEventFilter(this);
    setWidget(content_);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { onTabChanged(index); });
}

DockBarInfo::~DockBarInfo()
{
    // The viewport is deleted later, by the QWidget base, when pages_ is already gone; its last
    // events must not reach this pane's filter.
    list_->viewport()->removeEventFilter(this);
}

bool DockBarInfo::create(WnMainFrame3DDock* frame, qwk::GenElem* root)
{
    if (!pages_ || !frame || !createBar(QStringLiteral("Environment"), frame, kBarId, 0))
        return false;
    frame_ = frame;
    pages_->element = root;
    rebuildTabs();
    // rebuildTabs blocks the tab signal, so onTabChanged doesn't record the first page and it is
    // set here.
    pages_->currentPage = 0;
    showPage(0, true);
    setupDocking();
    layoutContent(content_->width(), content_->height());
    return true;
}

void DockBarInfo::setElement(qwk::GenElem* element)
{
    if (!pages_)
        return;
    pages_->element = element;
    rebuildTabs();
    // With page 3 current and two titles left, page 0 is shown. The lower bound catches the -1 a
    // tab bar reports when it has no current tab.
    if (pages_->currentPage < 0 || pages_->currentPage >= static_cast<int>(pages_->titles.size()))
        pages_->currentPage = 0;
    // The tabs are new, so the list is filled again whichever page it shows.
    showPage(pages_->currentPage, true);
}

void DockBarInfo::showElement(qwk::GenElem* element)
{
    if (!pages_)
        return;
    pages_->element = element;
    showPage(pages_->currentPage, true);
}

void DockBarInfo::showPage(int page, bool force)
{
    if (!pages_)
        return;
    if (page < 0 || page >= static_cast<int>(pages_->titles.size()))
        page = 0;
    if (tabs_->currentIndex() != page) {
        // A tab chosen by the program is not the user's choice.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(page);
        // The list still holds the rows of the page shown before, so a change of tab forces a fill
        // even if the caller didn't.
        force = true;
    }
    pages_->fillPage(page, *list_, force);
    list_->setSelectionMode(pages_->allowsSeveralSelectedRows(pages_->currentPage)
                                ? QAbstractItemView::ExtendedSelection
                                : QAbstractItemView::SingleSelection);
}

void DockBarInfo::layoutContent(int width, int height)
{
    tabs_->setGeometry(0, 0, width, kTabHeight);
    // A height of 100 leaves 78 for the list; a height of 10 gives 0 instead of -12.
    list_->setGeometry(0, kListTop, width, std::max(0, height - kListTop));
}

bool DockBarInfo::eventFilter(QObject* watched, QEvent* event)
{
    // The release is used because the list normally updates its selection on the press. The event
    // is still passed on, so the list handles it too.
    if (pages_ && watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A click below the last row gives an invalid index, whose row is -1; both handlers accept
        // that.
        const int row = list_->indexAt(mouse->position().toPoint()).row();
        if (mouse->button() == Qt::LeftButton)
            onLeftClick(row);
        else if (mouse->button() == Qt::RightButton)
            onRightClick(row);
    }
    return DockBarCF::eventFilter(watched, event);
}

void DockBarInfo::rebuildTabs()
{
    // Removing and adding tabs changes the current index, which would otherwise run onTabChanged
    // while the titles are incomplete.
    const QSignalBlocker quiet(tabs_);
    // Going from the end keeps the indexes of the remaining tabs valid.
    for (int i = tabs_->count() - 1; i >= 0; --i)
        tabs_->removeTab(i);
    // Tab i shows title i; the range checks elsewhere use the number of titles as the number of
    // pages.
    pages_->titles.clear();
    pages_->collectTitles(pages_->element);
    for (const std::wstring& title : pages_->titles)
        tabs_->addTab(toQString(title));
}

void DockBarInfo::onTabChanged(int index)
{
    if (!pages_)
        return;
    pages_->currentPage = index;
    // The tab is already current here, so showPage would see no change and must be told to force
    // the fill.
    showPage(index, true);
    if (pages_->pageChanged())
        updateViews();
}

void DockBarInfo::onLeftClick(int row)
{
    // A click on empty space is recorded as -1 too, but goes no further.
    pages_->clickedRow = row;
    const int page = pages_->currentPage;
    if (page < 0 || page >= static_cast<int>(pages_->titles.size()) || row < 0)
        return;
    collectSelectedRows();
    if (pages_->rowClicked(page))
        updateViews();
}

void DockBarInfo::onRightClick(int row)
{
    pages_->clickedRow = row;
    collectSelectedRows();
    // The menu opens below the clicked row's first cell, or below the list's
    // top-left corner when there is no such row.
    QRect cell = list_->visualRect(list_->model()->index(std::max(row, 0), 0));
    // visualRect is empty when the list has no such row; the substitute puts the menu 20 pixels
    // below the corner.
    if (cell.isEmpty())
        cell = QRect(0, 0, 20, 20);
    // Top plus height is the first pixel under the cell; QRect::bottom() would be one less.
    const QPoint at = list_->viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height()));
    QMenu menu(frame_ ? static_cast<QWidget*>(frame_.data()) : static_cast<QWidget*>(this));
    if (pages_->loadContextMenu(menu, pages_->currentPage))
        menu.exec(at);
}

void DockBarInfo::collectSelectedRows()
{
    pages_->selectedRows.clear();
    std::vector<int> rows;
    // selectedRows() returns just the rows selected across their full width, in no set order,
    // hence the sort below.
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    pages_->selectedRows = std::move(rows);
}

void DockBarInfo::updateViews()
{
    if (frame_)
        frame_->updateActiveViews();
}
