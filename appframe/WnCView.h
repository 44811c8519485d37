// The main window's 3D view: an OpenGL widget that owns the application view,
// hands it every mouse and key event and presents what the frame tick drew.
#pragma once

#include "appframe/AppObjectFactories.h"
#include "appframe/AppViewInput.h"
#include "appframe/OvGlWidget.h"
#include "appframe/core/SysView.h"

class AppView;
class WnCDocument;

class WnCView : public OvGlWidget, public SysView {
    Q_OBJECT
  public:
    // The editor's view kind.
    static constexpr int kEditorViewKind = 3;

    // Makes the application view through the factory (with the application
    // object) and attaches the document's world to it, before the widget has
    // a GL context.
    explicit WnCView(WnCDocument* document, const AppViewFactory& factory, int viewKind = kEditorViewKind,
                     QWidget* parent = nullptr);
    // Closes the document, then detaches and releases the application view
    // with the context current.
    ~WnCView() override;

    AppView* appView() const { return appView_; }
    bool isDestroyed() const { return destroyed_; }
    WnCDocument* document() const { return document_; }
    // Whether the next paint redraws (after an invalidation) rather than
    // only showing what the tick drew.
    bool isRedrawPending() const { return redrawPending_; }

    void setCursor(const std::wstring& name) override;
    // Qt grabs the mouse for the widget while a button is held on it.
    void captureMouse() override {}
    void releaseMouse() override;
    // Repaints the view and redraws it at that paint; the erase flag is ignored.
    void invalidate(bool erase) override;
    void* getWindowHandle() override { return static_cast<QWidget*>(this); }
    vrml::DrawingSurface* getDrawingSurface() override { return surface(); }

  protected:
    void createRenderer(vrml::DrawingSurface* surface) override;
    void drawFrame() override;
    void destroyRenderer() override;
    void resizeGL(int width, int height) override;

    bool event(QEvent* event) override;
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
    // The application view when input may reach it.
    AppView* target() const { return destroyed_ ? nullptr : appView_; }
    // The cursor request made on entering and on a move with no button down.
    void requestCursor();
    void mouseButton(QMouseEvent* event, bool press, bool doubleClick);

    WnCDocument* document_;
    AppView* appView_ = nullptr;
    int viewKind_;
    bool firstPaint_ = true;
    bool destroyed_ = false;
    // A paint after an invalidation redraws; one after a swap or an expose
    // only shows the framebuffer the tick drew.
    bool redrawPending_ = false;
    ViewKeys keys_;
};
