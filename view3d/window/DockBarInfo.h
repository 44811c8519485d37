// The Environment pane: a captioned dock bar with a tab bar over a list; the
// editor's info pages give the tabs, fill the list and answer its clicks.
#pragma once

#include "appframe/DockBarCF.h"

#include <QPointer>

#include <memory>

namespace qwk {
class GenElem;
}

class GuiInfoPages;
class QObject;
class QEvent;
class QTabBar;
class QWidget;
class WListCtrl;
class WnMainFrame3DDock;

class DockBarInfo : public DockBarCF {
  public:
    static constexpr int kBarId = 9332;
    static constexpr int kTabId = 9336;
    static constexpr int kListId = 9338;
    static constexpr int kTabHeight = 20;
    static constexpr int kListTop = 22;

    // Takes the pages, which the pane owns from now on; null gives a pane
    // that cannot be created.
    explicit DockBarInfo(GuiInfoPages* pages);
    ~DockBarInfo() override;

    // Creates the bar in the frame with one tab per page title for root, and
    // shows page 0. False without pages or frame.
    bool create(WnMainFrame3DDock* frame, qwk::GenElem* root);
    // Leaves the frame alone from now on (the frame forgets its panes).
    void forgetFrame() { frame_ = nullptr; }

    // The tabs become the element's page titles, and the current page (page 0
    // when there are fewer pages now) is filled again.
    void setElement(qwk::GenElem* element);
    // The pages show the element on their current page, filled again; the
    // tabs stay.
    void showElement(qwk::GenElem* element);
    // Fills the list with the page (page 0 when out of range) and selects its tab.
    void showPage(int page, bool force);

    void layoutContent(int width, int height) override;

    GuiInfoPages* pages() const { return pages_.get(); }
    QTabBar* tabBar() const { return tabs_; }
    WListCtrl* list() const { return list_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rebuildTabs();
    void onTabChanged(int index);
    void onLeftClick(int row);
    void onRightClick(int row);
    void collectSelectedRows();
    void updateViews();

    std::unique_ptr<GuiInfoPages> pages_;
    QWidget* content_;
    QTabBar* tabs_;
    WListCtrl* list_;
    QPointer<WnMainFrame3DDock> frame_;
};
