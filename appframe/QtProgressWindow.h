// The progress window of long operations: small, not modal, two text lines.
// It repaints on each update, at most ten times a second, without running the event loop.
#pragma once

#include "base/Prompter.h"

#include <QPointer>
#include <functional>

class QLabel;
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

    QWidget* window() const { return window_; }

  private:
    // Paints at once unless the last paint was less than a tenth of a second ago.
    void repaintSoon();

    Clock clock_;
    QPointer<QWidget> window_;
    QLabel* message_ = nullptr;
    QLabel* status_ = nullptr;
    double lastPaint_ = 0.0;
    bool painted_ = false;
};
