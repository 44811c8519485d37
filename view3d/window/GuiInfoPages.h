// The pages of the Environment pane: titled lists of scene data (named nodes,
// routes ...) that the editor supplies. The pane shows one page at a time.
#pragma once

#include <string>
#include <vector>

class QMenu;
class WListCtrl;

namespace qwk {
class GenElem;
}

class GuiInfoPages {
  public:
    virtual ~GuiInfoPages() = default;

    // Replaces titles with the page titles for the element.
    virtual void collectTitles(qwk::GenElem* element) = 0;
    virtual bool allowsSeveralSelectedRows(int page) = 0;
    // Fills the list with the page; force refills a page already shown.
    virtual void fillPage(int page, WListCtrl& list, bool force) = 0;
    // The last three answer true when the views must be updated.
    virtual bool rowClicked(int page) = 0;
    // Adds the page's context-menu items to menu; false for no menu.
    virtual bool loadContextMenu(QMenu& menu, int page) = 0;
    virtual bool pageChanged() = 0;

    // What the pane reads and writes.
    qwk::GenElem* element = nullptr;
    int currentPage = 0;
    std::vector<std::wstring> titles;
    int clickedRow = -1;
    std::vector<int> selectedRows;
};
