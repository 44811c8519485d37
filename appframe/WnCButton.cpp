/*
 * Hosts an application view in an OpenGL widget and hands it the Qt input events; invalidate marks
 * a redraw as pending and asks Qt for a paint. The first paint with a view starts the timer, and
 * from then on each tick steps the view and redraws it if it changed or wants a redraw. The view
 * can be absent, so the handlers check for it before they use it.
 */
#include "appframe/WnCButton.h"

#include "appframe/GlViewBinding.h"
#include "appframe/HostCursor.h"
#include "appframe/core/AppView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWheelEvent>

WnCButton::WnCButton(QWidget* parent) : OvGlWidget(parent)
{
    // The tick draws into the framebuffer outside paintGL; a paint shows it.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    // Needed to get moves without a pressed button, the ones for which mouseMoveEvent asks for a
    // cursor.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

WnCButton::~WnCButton()
{
    if (timerId_ != 0)
        killTimer(timerId_);
    timerId_ = 0;
    // Called here because a virtual call from the base destructor would no longer reach this
    // class's destroyRenderer.
    releaseRenderer();
}

bool WnCButton::create(const QRect& rect, QWidget* parent, int id)
{
    setParent(parent);
    setGeometry(rect);
    setObjectName(QString::number(id));
    show();
    return true;
}

void WnCButton::setCursor(const std::wstring& name)
{
    if (view_)
        showHostCursor(*this, view_->sysApp(), name);
}

void WnCButton::releaseMouse()
{
    if (QWidget::mouseGrabber() == this)
        QWidget::releaseMouse();
}

void WnCButton::invalidate(bool)
{
    // A hidden button drops the request: neither the flag nor a paint is left for later.
    if (!isVisible())
        return;
    redrawPending_ = true;
    update();
}

void WnCButton::createRenderer(vrml::DrawingSurface*)
{
    bindViewRenderer(view_);
}

void WnCButton::destroyRenderer()
{
    releaseViewRenderer(view_);
}

void WnCButton::drawFrame()
{
    if (!view_)
        return;
    if (firstPaint_) {
        // No resize: the owner sizes the hosted view.
        firstPaint_ = false;
        redrawPending_ = false;
        if (timerId_ != 0)
            killTimer(timerId_);
        timerId_ = startTimer(kTimerPeriodMs, Qt::PreciseTimer);
        view_->onFirstDraw();
        view_->setRedrawWanted(true);
        view_->redraw();
        return;
    }
    // Paints after the tick's swap only show what it drew.
    if (!redrawPending_)
        return;
    // Cleared before the redraw, so that an invalidate made during it stays pending.
    redrawPending_ = false;
    view_->redraw();
}

void WnCButton::timerEvent(QTimerEvent* event)
{
    if (!view_) {
        OvGlWidget::timerEvent(event);
        return;
    }
    const bool changed = view_->onTimer();
    if (changed)
        invalidate(false);
    // A wanted redraw goes ahead even if the tick changed nothing. When both hold, the view is
    // still redrawn once here, and Qt merges the repeated update calls.
    if (view_->redrawWanted()) {
        invalidate(false);
        view_->redraw();
    } else if (changed) {
        view_->redraw();
    }
}

void WnCButton::mouseButton(QMouseEvent* event, MouseAction action)
{
    if (view_ && sendMouseButton(*view_, *event, devicePixelRatioF(), action))
        invalidate(false);
}

void WnCButton::mousePressEvent(QMouseEvent* event)
{
    mouseButton(event, MouseAction::Press);
}

void WnCButton::mouseReleaseEvent(QMouseEvent* event)
{
    mouseButton(event, MouseAction::Release);
}

void WnCButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    mouseButton(event, MouseAction::DoubleClick);
}

void WnCButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!view_)
        return;
    // No cursor is asked for while a button is held, so a drag does not change it.
    if (event->buttons() == Qt::NoButton)
        requestHostCursor(*view_, *this);
    if (sendMouseMove(*view_, *event, devicePixelRatioF()))
        invalidate(false);
}

void WnCButton::wheelEvent(QWheelEvent* event)
{
    if (!view_) {
        event->ignore();
        return;
    }
    sendWheel(*view_, *event);
    invalidate(false);
    event->accept();
}

// The preview keeps every key: none goes on to the dialog around it.
void WnCButton::keyPressEvent(QKeyEvent* event)
{
    if (view_ && keys_.press(*view_, *event))
        invalidate(false);
    event->accept();
}

void WnCButton::keyReleaseEvent(QKeyEvent* event)
{
    if (view_ && keys_.release(*view_, *event) == ViewKeys::Release::Handled)
        invalidate(false);
    event->accept();
}

void WnCButton::focusOutEvent(QFocusEvent* event)
{
    // The key-up of a held key would go to the widget that has the focus next, so the view is told
    // now.
    if (view_)
        keys_.releaseAll(*view_);
    OvGlWidget::focusOutEvent(event);
}

void WnCButton::enterEvent(QEnterEvent* event)
{
    if (view_)
        requestHostCursor(*view_, *this);
    OvGlWidget::enterEvent(event);
}
