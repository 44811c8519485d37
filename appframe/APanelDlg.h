// The tabbed run-time dialog: one page of controls (APanel) per tab, an OK,
// Cancel and Help row, and the switching between pages that may refuse to be left.
#pragma once

#include "appframe/ACtrlControls.h"
#include "appframe/ADialogBase.h"
#include "appframe/NdCtrls.h"

#include <string>
#include <vector>

class APanelDlg;

class APanel {
  public:
    APanel(APanelDlg* dialog, const std::wstring& title, const std::wstring& key)
        : title_(title), key_(key), dialog_(dialog)
    {
    }
    APanel(const APanel&) = delete;
    APanel& operator=(const APanel&) = delete;
    virtual ~APanel() = default;

    // Places the panel's controls.
    virtual void layout() = 0;
    // Deletes the panel.
    virtual void destroy() = 0;
    // Fills the controls from the edited data.
    virtual void readValues() = 0;
    // Hides the controls; false refuses leaving the page.
    virtual bool deactivate() = 0;
    // Shows the controls.
    virtual void activate() = 0;
    virtual bool canShow() = 0;
    virtual void showHelp() = 0;
    virtual void onScroll(int code, int position, QWidget* scrollWindow) = 0;
    virtual void onButtonClicked(int id) = 0;
    virtual void onEditKillFocus(int id) = 0;
    virtual void onSelChange(int id) = 0;

    const std::wstring& title() const { return title_; }
    const std::wstring& key() const { return key_; }
    APanelDlg* dialog() const { return dialog_; }
    void setDialog(APanelDlg* dialog) { dialog_ = dialog; }
    ACtrlSet& ctrls() { return ctrls_; }
    // Set when the tabs are built, from canShow.
    bool isShownAsTab() const { return shownAsTab_; }
    void setShownAsTab(bool shown) { shownAsTab_ = shown; }

  private:
    std::wstring title_;
    std::wstring key_;
    APanelDlg* dialog_;
    ACtrlSet ctrls_;
    bool shownAsTab_ = true;
};

class APanelDlg : public ADialogBase {
  public:
    explicit APanelDlg(const std::wstring& title);
    // Destroys every panel once, in order.
    ~APanelDlg() override;

    // Lays out and creates the dialog's further controls (a 3D preview, say).
    virtual void layoutExtra() = 0;
    virtual void createExtra() = 0;
    // The index of the tab shown first.
    virtual int getInitialPanel() = 0;

    bool initControls() override;
    // The active panel's layout, values and leave check.
    void layoutControls() override;
    void showControls() override;
    bool mayClose() override;

    // For panels added before the dialog opens: nothing is created.
    void addPanel(APanel* panel);
    // For a panel added to an open dialog: laid out, created hidden, filled.
    void insertPanel(APanel* panel);
    // Null when the active index lies outside the panels.
    APanel* getActivePanel() const;
    APanel* findPanelByTitle(const std::wstring& text) const;
    // 0 when no panel has the key, so the dialog opens on its first page.
    int findPanelIndexByKey(const std::wstring& text) const;
    // One tab per panel whose canShow answers true; an active index beyond
    // the panels becomes 0.
    void buildTabs();
    // A page that refuses to be left keeps the tab; an index outside the
    // panels activates the first.
    void selectPanel(int index);
    int activeIndex() const { return active_; }
    // Sets the active index without leaving or entering a panel; buildTabs
    // then selects its tab. For a dialog that rebuilt its panel list.
    void setActiveIndex(int index) { active_ = index; }
    // Hands every panel out, in order, without destroying any: the dialog's
    // list is empty afterwards and the caller owns them.
    std::vector<APanel*> takePanels();
    const std::vector<APanel*>& panels() const { return panels_; }

    // Helpers for the concrete dialogs' handlers; scrolls and title look-ups
    // pass over panels that are not shown as tabs.
    void dispatchButton(int id);
    void broadcastScroll(int code, int position, QWidget* scrollWindow);
    void forwardEditKillFocus(int id);
    void forwardSelChange(int id);

    ACtrlTab& tabCtrl() { return tab_; }
    NdCtrlButton3& buttons() { return buttons_; }

  protected:
    void onTabSelChange() override;

  private:
    // The tab of a panel shown as a tab, and the panel of a tab; -1 for none.
    int tabOfPanel(int index) const;
    int panelOfTab(int tab) const;

    std::vector<APanel*> panels_;
    ACtrlTab tab_;
    NdCtrlButton3 buttons_;
    int active_ = 0;
};
