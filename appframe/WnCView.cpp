/*
 * Makes an application view for a document, draws it and feeds it Qt input. The constructor
 * registers the widget with the document and links the application view to it; the destructor
 * undoes this in a fixed order, with the GL context current if it is valid. Drawing and input
 * fetch the view through target and leave it out when that gives null. invalidate sets
 * redrawPending_ and asks for a paint; after the first paint, drawFrame redraws only while that
 * flag is set.
 */
#include "appframe/WnCView.h"

#include "appframe/AppViewInput.h"
#include "appframe/GlViewBinding.h"
#include "appframe/HostCursor.h"
#include "appframe/WnApp.h"
#include "appframe/WnCDocument.h"
#include "appframe/WnMainFrame.h"
#include "appframe/core/AppDoc.h"
#include "appframe/core/AppView.h"
#include "appframe/core/SysApp.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>

WnCView::WnCView(WnCDocument* document, const AppViewFactory& factory, int viewKind, QWidget* parent)
    : OvGlWidget(parent), document_(document), viewKind_(viewKind)
{
    // The tick draws into the framebuffer outside paintGL; a paint shows it.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    if (document_)
        document_->addView(this);
    // The widget stays registered with the document even if no application view is made below.
    AppDoc* doc = document_ ? document_->appDoc() : nullptr;
    if (!doc || !factory)
        return;
    appView_ = factory(viewKind_, getWindowHandle(), this, getApp(), doc->root(), doc->getErrorHandler());
    if (!appView_)
        return;
    doc->setView(appView_);
    doc->attachWorld(appView_);
}

WnCView::~WnCView()
{
    // The world's GL objects belong to this widget's context: closing the
    // document and detaching the view both delete them.
    const bool current = appView_ && context() && context()->isValid();
    if (current)
        makeCurrent();
    // Comes first, while the application view still exists and its context is current. WnApp's
    // closeDocument returns early if an earlier close has cleared the link.
    if (appView_ && appView_->sysApp())
        appView_->sysApp()->closeDocument();
    // From here on setCursor and createRenderer do nothing, so a late call does not reach the view
    // being torn down.
    destroyed_ = true;
    if (document_)
        document_->removeView(this);
    if (appView_) {
        // The world is detached before release, as the view is not to be used after that. Clearing
        // appView_ then makes destroyRenderer skip the released view.
        appView_->detachWorld();
        appView_->release();
        appView_ = nullptr;
    }
    if (current)
        doneCurrent();
    releaseRenderer();
}

void WnCView::setCursor(const std::wstring& name)
{
    if (destroyed_ || !appView_)
        return;
    showHostCursor(*this, appView_->sysApp(), name);
}

void WnCView::releaseMouse()
{
    // Only a grab made explicitly is released; Qt's own ends with the button.
    if (QWidget::mouseGrabber() == this)
        QWidget::releaseMouse();
}

void WnCView::invalidate(bool)
{
    // Tells drawFrame to redraw. A paint Qt makes for its own reasons finds the flag unset and
    // shows the framebuffer as it is.
    redrawPending_ = true;
    update();
}

void WnCView::createRenderer(vrml::DrawingSurface*)
{
    if (!destroyed_)
        bindViewRenderer(appView_);
}

void WnCView::destroyRenderer()
{
    if (appView_)
        releaseViewRenderer(appView_);
}

void WnCView::resizeGL(int, int)
{
    fitViewToSurface(target(), surface());
}

void WnCView::drawFrame()
{
    AppView* view = target();
    if (!view)
        return;
    // The first paint draws whether or not a redraw is pending. The view is fitted to the surface
    // before its first draw, and the main frame's timer is started only now.
    if (firstPaint_) {
        firstPaint_ = false;
        redrawPending_ = false;
        fitViewToSurface(view, surface());
        if (WnMainFrame* frame = getMainFrame())
            frame->startFrameTimer();
        view->onFirstDraw();
        view->setRedrawWanted(true);
        view->redraw();
        return;
    }
    if (!redrawPending_)
        return;
    // Cleared before the redraw, so that an invalidate made during it is not lost.
    redrawPending_ = false;
    view->redraw();
}

bool WnCView::event(QEvent* event)
{
    // Tab belongs to the view, not to the focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Called directly because QWidget::event tries to move the focus on Tab before it
            // calls the key handler.
            keyPressEvent(key);
            return true;
        }
    }
    return OvGlWidget::event(event);
}

void WnCView::mouseButton(QMouseEvent* event, bool press, bool doubleClick)
{
    AppView* view = target();
    if (!view)
        return;
    // doubleClick wins over press: true and true give DoubleClick, not Press.
    const MouseAction action =
        doubleClick ? MouseAction::DoubleClick : (press ? MouseAction::Press : MouseAction::Release);
    if (sendMouseButton(*view, *event, devicePixelRatioF(), action))
        invalidate(false);
}

void WnCView::mousePressEvent(QMouseEvent* event)
{
    mouseButton(event, true, false);
}

void WnCView::mouseReleaseEvent(QMouseEvent* event)
{
    mouseButton(event, false, false);
}

void WnCView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mouseButton(event, true, true);
}

void WnCView::mouseMoveEvent(QMouseEvent* event)
{
    AppView* view = target();
    if (!view)
        return;
    if (event->buttons() == Qt::NoButton)
        requestCursor();
    if (sendMouseMove(*view, *event, devicePixelRatioF()))
        invalidate(false);
}

void WnCView::wheelEvent(QWheelEvent* event)
{
    AppView* view = target();
    if (!view) {
        event->ignore();
        return;
    }
    sendWheel(*view, *event);
    invalidate(false);
    event->accept();
}

void WnCView::keyPressEvent(QKeyEvent* event)
{
    AppView* view = target();
    // Keys that are not the view's go to the base class. A view key is accepted below even when
    // press reports nothing to repaint.
    if (!view || !ViewKeys::isViewKey(*event)) {
        OvGlWidget::keyPressEvent(event);
        return;
    }
    if (keys_.press(*view, *event))
        invalidate(false);
    event->accept();
}

void WnCView::keyReleaseEvent(QKeyEvent* event)
{
    AppView* view = target();
    // Without a view the result is NotTheViews, which sends the key-up to the base class.
    const ViewKeys::Release result = view ? keys_.release(*view, *event) : ViewKeys::Release::NotTheViews;
    // A key-up never repaints; one the handler did not take goes on to the parent.
    if (result == ViewKeys::Release::Handled || result == ViewKeys::Release::Dropped)
        event->accept();
    else
        OvGlWidget::keyReleaseEvent(event);
}

void WnCView::focusOutEvent(QFocusEvent* event)
{
    // A held key must not keep the viewer moving after the user switched windows.
    if (AppView* view = target())
        keys_.releaseAll(*view);
    OvGlWidget::focusOutEvent(event);
}

void WnCView::enterEvent(QEnterEvent* event)
{
    requestCursor();
    OvGlWidget::enterEvent(event);
}

void WnCView::requestCursor()
{
    // The pointer can enter while there is no view; no cursor is asked for then.
    if (AppView* view = target())
        requestHostCursor(*view, *this);
}
