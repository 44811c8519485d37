// The progress window of long operations: small, two text lines, and a
// Cancel button while a read may be stopped. It repaints on each update, at
// most ten times a second, without running the event loop.
#pragma once

#include "base/Prompter.h"

#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

class QtProgressWindow : public qwk::ProgressDisplay {
  public:
    // Seconds on a steady clock; tests pass their own.
    using Clock = std::function<double()>;

    // A hidden window over the parent (none for a window of its own).
    explicit QtProgressWindow(QWidget* parent, Clock clock = {});
    ~QtProgressWindow() override;

    void show() override;
    void hide() override;
    // The first line.
    void setMessage(const std::wstring& text) override;
    // The second line.
    void setStatusText(const std::wstring& text) override;
    // Shows the Cancel button; while it is offered and the window shown, the
    // window is application-modal, so that no command runs during the read.
    void setCancelEnabled(bool on) override;
    // Runs the event loop (the window repaints, Cancel may be clicked) at the
    // first poll and then at most ten times a second; true once Cancel was
    // clicked. Without Cancel offered nothing runs.
    bool pollCancel() override;

    QWidget* window() const { return window_; }

  private:
    // Paints at once unless the last paint was less than a tenth of a second ago.
    void repaintSoon();

    Clock clock_;
    QPointer<QWidget> window_;
    QLabel* message_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool cancelOffered_ = false;
    bool cancelled_ = false;
    bool polled_ = false;
    double lastPoll_ = 0.0;
    double lastPaint_ = 0.0;
    bool painted_ = false;
};
