// The base of every dialog built at run time: an empty modal dialog filled with
// ACtrl controls, whose notifications reach a few virtual handlers through a
// fixed table of control-id ranges.
#pragma once

#include "appframe/ACtrl.h"

#include <QDialog>

#include <string>

class ADialogBase : public QDialog, public ACtrlNotifySink {
  public:
    static constexpr int kIdOk = 8001;
    static constexpr int kIdCancel = 8002;
    static constexpr int kIdHelp = 8003;
    static constexpr int kIdTab = 8005;
    // What the dialog's run answers when it ends with OK or Cancel.
    static constexpr int kResultOk = 1;
    static constexpr int kResultCancel = 2;

    // The parent is the application's active window, or none.
    explicit ADialogBase(const std::wstring& title);
    ~ADialogBase() override;

    void setTitle(const std::wstring& title) { title_ = title; }
    const std::wstring& title() const { return title_; }
    ACtrlSet& ctrls() { return ctrls_; }

    // Lays out, creates and shows the controls.
    virtual bool initControls() = 0;
    virtual void layoutControls() = 0;
    // Fills the controls with their values and shows them.
    virtual void showControls() = 0;
    virtual bool mayClose() = 0;
    virtual void onScroll(int code, int position, QWidget* scrollWindow) = 0;
    virtual void onButtonClicked(int id) = 0;
    virtual void onEditKillFocus(int id) = 0;
    virtual void onSelChange(int id) = 0;

    // Runs the dialog modally: OnInitDialog, then the event loop. Answers
    // kResultOk, kResultCancel, or 0 when it was ended otherwise.
    int doModal();
    // The title becomes the window text, the controls are made and a mouse
    // grab is released.
    bool OnInitDialog();
    // With the focus in one of the dialog's edit boxes, commits that edit and
    // stays open; otherwise onButtonClicked (8001).
    void OnOK();
    void OnCancel() { onButtonClicked(kIdCancel); }
    // Ends the run with kResultOk or kResultCancel.
    void endDialog(int result) { done(result); }
    // Sizes the client area and centres the dialog on its parent window (the
    // screen without one), the corner kept at 0 or more.
    void centreOnParent(int width, int height);

    void onCtrlNotify(int id, CtrlNotify code) override;
    void onCtrlScroll(int code, int position, QWidget* scrollWindow) override;

  protected:
    // The tab control's selection changed; only tabbed dialogs care.
    virtual void onTabSelChange() {}
    // Escape and the close box: onButtonClicked (8002); the dialog ends only
    // when that handler ends it.
    void reject() override;
    // Enter: in an edit box commits it, on a button presses it, elsewhere OnOK.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The id of the dialog's edit box that holds the focus, or -1.
    int focusedEditId() const;

    std::wstring title_;
    ACtrlSet ctrls_;
};

// A dialog with one set of controls, laid out by the concrete dialog.
class ADialog : public ADialogBase {
  public:
    using ADialogBase::ADialogBase;
    // Lays out, creates the controls hidden, then lets showControls fill and show them.
    bool initControls() override;
};
