/*
 * Runs a tabbed dialog whose pages share one window: the controls of all panels are created up
 * front and hidden, and switching tabs hides one page and shows another. Panel indexes and tab
 * indexes differ, because a panel that cannot be shown gets no tab; tabOfPanel and panelOfTab
 * translate between them. The active index decides which panel receives button, edit and selection
 * events. The dialog destroys the panels still in its list when it goes.
 */
#include "appframe/APanelDlg.h"

#include "appframe/NdLayout.h"

APanelDlg::APanelDlg(const std::wstring& title)
    : ADialogBase(title), tab_(kIdTab), buttons_(kIdOk, kIdCancel, kIdHelp, L"OK", L"Cancel", L"Help")
{
    // Joining the dialog's own control set is what makes the createAll and showAll calls in
    // initControls reach the tab and the buttons.
    ctrls().add(tab_);
    ctrls().addAll(buttons_);
}

APanelDlg::~APanelDlg()
{
    for (APanel* panel : panels_)
        panel->destroy();
    panels_.clear();
}

bool APanelDlg::initControls()
{
    tab_.setSize(675, 25);
    for (ACtrl* button : buttons_.ctrls()) {
        button->setSize(70, 23);
        button->setGap(30);
    }
    layoutExtra();
    const NdLayout row(5, 5, 680);
    row.placeOne(3, tab_);
    tab_.moveTo(tab_.rect().top + 2, tab_.rect().left);
    row.placeThree(20, buttons_.first(), buttons_.second(), buttons_.third());
    // With the tab height of 25 set above, the offset is 420, which leaves the space between tab
    // and buttons to the pages.
    buttons_.moveBy(tab_.rect().height() + 395);
    // A control that fails to appear is left out; the dialog shows the others.
    for (APanel* panel : panels_) {
        panel->layout();
        panel->ctrls().createAll(this);
        panel->ctrls().showAll(false);
    }
    // A second loop, so that the controls of every panel exist before the first panel reads its
    // values.
    for (APanel* panel : panels_)
        panel->readValues();
    ctrls().createAll(this);
    createExtra();
    // Needs the tab control created above, and sets the shown flags that tabOfPanel relies on
    // below.
    buildTabs();
    ctrls().showAll(true);
    if (!panels_.empty()) {
        active_ = getInitialPanel();
        // An initial index outside the panels yields null here, and the dialog then opens with no
        // page activated.
        if (APanel* panel = getActivePanel()) {
            tab_.setCurSel(tabOfPanel(active_));
            panel->activate();
        }
    }
    return true;
}

void APanelDlg::layoutControls()
{
    if (APanel* panel = getActivePanel())
        panel->layout();
}

void APanelDlg::showControls()
{
    if (APanel* panel = getActivePanel())
        panel->readValues();
}

bool APanelDlg::mayClose()
{
    APanel* panel = getActivePanel();
    // Asking has an effect: a panel that agrees has hidden its controls by the time this returns
    // true.
    return panel ? panel->deactivate() : true;
}

void APanelDlg::addPanel(APanel* panel)
{
    panel->setDialog(this);
    panels_.push_back(panel);
}

void APanelDlg::insertPanel(APanel* panel)
{
    addPanel(panel);
    panel->layout();
    panel->ctrls().createAll(this);
    panel->ctrls().showAll(false);
    panel->readValues();
}

std::vector<APanel*> APanelDlg::takePanels()
{
    std::vector<APanel*> out;
    // The swap empties the member list, so the destructor no longer destroys the panels handed
    // out.
    out.swap(panels_);
    return out;
}

APanel* APanelDlg::getActivePanel() const
{
    if (active_ < 0 || active_ >= static_cast<int>(panels_.size()))
        return nullptr;
    return panels_[static_cast<size_t>(active_)];
}

APanel* APanelDlg::findPanelByTitle(const std::wstring& text) const
{
    for (APanel* panel : panels_)
        if (panel->isShownAsTab() && panel->title() == text)
            return panel;
    return nullptr;
}

int APanelDlg::findPanelIndexByKey(const std::wstring& text) const
{
    for (size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i]->key() == text)
            return static_cast<int>(i);
    return 0;
}

void APanelDlg::buildTabs()
{
    qwk::StringList titles;
    for (APanel* panel : panels_) {
        panel->setShownAsTab(panel->canShow());
        if (panel->isShownAsTab())
            titles.add(panel->title());
    }
    tab_.setItems(titles);
    if (active_ >= static_cast<int>(panels_.size()))
        active_ = 0;
    tab_.setCurSel(tabOfPanel(active_));
}

int APanelDlg::tabOfPanel(int index) const
{
    if (index < 0 || index >= static_cast<int>(panels_.size()) ||
        !panels_[static_cast<size_t>(index)]->isShownAsTab())
        return -1;
    int tab = 0;
    // Counts the shown panels before this one. With panels shown, hidden, shown, index 2 gives tab
    // 1.
    for (int i = 0; i < index; ++i)
        if (panels_[static_cast<size_t>(i)]->isShownAsTab())
            ++tab;
    return tab;
}

int APanelDlg::panelOfTab(int tab) const
{
    // The inverse of tabOfPanel. The count drops only at shown panels, because the && skips the
    // decrement for hidden ones: with shown, hidden, shown, tab 1 passes panel 0, ignores panel 1
    // and returns 2. A negative tab matches nothing.
    for (size_t i = 0; i < panels_.size(); ++i)
        if (panels_[i]->isShownAsTab() && tab-- == 0)
            return static_cast<int>(i);
    return -1;
}

void APanelDlg::selectPanel(int index)
{
    if (APanel* panel = getActivePanel(); panel && !panel->deactivate()) {
        // The tab control may already show the clicked tab, so the selection is put back to the
        // page that stays.
        tab_.setCurSel(tabOfPanel(active_));
        return;
    }
    active_ = index;
    if (active_ < 0 || active_ >= static_cast<int>(panels_.size()))
        active_ = 0;
    tab_.setCurSel(tabOfPanel(active_));
    if (APanel* panel = getActivePanel())
        panel->activate();
}

void APanelDlg::onTabSelChange()
{
    selectPanel(panelOfTab(tab_.getCurSel()));
}

void APanelDlg::dispatchButton(int id)
{
    APanel* panel = getActivePanel();
    if (!panel) {
        if (id == kIdOk)
            endDialog(kResultOk);
        return;
    }
    switch (id) {
    case kIdOk:
        // OK leaves the page first, and a refusal keeps the dialog open; Cancel does not ask the
        // panel here.
        if (panel->deactivate())
            endDialog(kResultOk);
        break;
    case kIdCancel:
        endDialog(kResultCancel);
        break;
    case kIdHelp:
        panel->showHelp();
        break;
    default:
        panel->onButtonClicked(id);
        break;
    }
}

void APanelDlg::broadcastScroll(int code, int position, QWidget* scrollWindow)
{
    for (APanel* panel : panels_)
        if (panel->isShownAsTab())
            panel->onScroll(code, position, scrollWindow);
}

void APanelDlg::forwardEditKillFocus(int id)
{
    if (APanel* panel = getActivePanel())
        panel->onEditKillFocus(id);
}

void APanelDlg::forwardSelChange(int id)
{
    if (APanel* panel = getActivePanel())
        panel->onSelChange(id);
}
