#include "appframe/OvGlWidget.h"

#include "appframe/DevicePixels.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>

bool OvGlSurface::makeCurrent()
{
    if (!widget_->context() || !widget_->context()->isValid())
        return false;
    widget_->makeCurrent();
    return isCurrent();
}

bool OvGlSurface::isCurrent()
{
    return widget_->context() && QOpenGLContext::currentContext() == widget_->context();
}

void OvGlSurface::doneCurrent()
{
    widget_->doneCurrent();
}

void OvGlSurface::swapBuffers()
{
    ++swaps_;
    if (!widget_->isPainting())
        widget_->update();
}

int OvGlSurface::width() const
{
    return toDevicePixels(widget_->width(), widget_->devicePixelRatioF());
}

int OvGlSurface::height() const
{
    return toDevicePixels(widget_->height(), widget_->devicePixelRatioF());
}

void* OvGlSurface::getProcAddress(const char* name) const
{
    QOpenGLContext* context = widget_->context();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

OvGlWidget::OvGlWidget(QWidget* parent) : QOpenGLWidget(parent), surface_(this)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    setFormat(format);
}

OvGlWidget::~OvGlWidget()
{
    // The base class deletes the context after this part of the object is
    // gone: its last signal must not reach it.
    if (QOpenGLContext* old = context())
        disconnect(old, nullptr, this, nullptr);
}

void OvGlWidget::releaseRenderer()
{
    if (!rendererMade_)
        return;
    rendererMade_ = false;
    // GL objects belong to this widget's context: delete them with it current.
    makeCurrent();
    destroyRenderer();
    doneCurrent();
}

void OvGlWidget::initializeGL()
{
    // A widget moved to another window gets a new context: the old one
    // takes the renderer with it as it goes, and this one makes it anew.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &OvGlWidget::releaseRenderer,
            Qt::UniqueConnection);
    createRenderer(&surface_);
    rendererMade_ = true;
    // Making the renderer may have released the context; painting follows.
    makeCurrent();
}

void OvGlWidget::paintGL()
{
    painting_ = true;
    drawFrame();
    painting_ = false;
}
