// The 3D preview of the node dialogs: an OpenGL widget hosting an application
// view its owner made, ticked by a 10 ms timer of its own.
#pragma once

#include "appframe/AppViewInput.h"
#include "appframe/OvGlWidget.h"
#include "appframe/core/SysView.h"

class AppView;
class QRect;

class WnCButton : public OvGlWidget, public SysView {
    Q_OBJECT
  public:
    // As the main frame's: ticks every 10 ms, frames at the view's 0.035 s spacing.
    static constexpr int kTimerPeriodMs = 10;

    explicit WnCButton(QWidget* parent = nullptr);
    // Stops the timer and deletes the hosted view's GL objects with the
    // context current; the view itself stays its owner's.
    ~WnCButton() override;

    // A visible child of the parent at the rectangle, with the id as its object name.
    bool create(const QRect& rect, QWidget* parent, int id);
    // Not owned. The owner sizes it, and unsets it before deleting it while
    // the button lives (the button releases its GL objects as it goes).
    void setHostedView(AppView* view) { view_ = view; }
    AppView* hostedView() const { return view_; }
    int timerId() const { return timerId_; }
    bool isRedrawPending() const { return redrawPending_; }

    void setCursor(const std::wstring& name) override;
    void captureMouse() override {}
    void releaseMouse() override;
    // Nothing before the window exists.
    void invalidate(bool erase) override;
    void* getWindowHandle() override { return static_cast<QWidget*>(this); }
    vrml::DrawingSurface* getDrawingSurface() override { return surface(); }

  protected:
    void createRenderer(vrml::DrawingSurface* surface) override;
    void drawFrame() override;
    void destroyRenderer() override;

    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

  private:
    void mouseButton(QMouseEvent* event, MouseAction action);

    AppView* view_ = nullptr;
    int timerId_ = 0;
    bool firstPaint_ = true;
    bool redrawPending_ = false;
    ViewKeys keys_;
};
