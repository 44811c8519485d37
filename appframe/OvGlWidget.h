// A window the renderer draws on: a QOpenGLWidget with a compatibility-profile
// context and a 24-bit depth buffer, handed to the render code as its drawing surface.
#pragma once

#include "render/DrawingSurface.h"

#include <QOpenGLWidget>

class OvGlWidget;

// The drawing surface of an OvGlWidget: the widget's own context, made
// current and released through the widget.
class OvGlSurface : public vrml::DrawingSurface {
  public:
    explicit OvGlSurface(OvGlWidget* widget) : widget_(widget) {}

    bool makeCurrent() override;
    bool isCurrent() override;
    void doneCurrent() override;
    // Inside paintGL the widget presents the frame itself; outside it a
    // repaint is asked for.
    void swapBuffers() override;
    // The size in device pixels.
    int width() const override;
    int height() const override;
    void* getProcAddress(const char* name) const override;
    // Frames presented through this surface so far.
    int swapCount() const { return swaps_; }

  private:
    OvGlWidget* widget_;
    int swaps_ = 0;
};

// Subclasses make their renderer (a view and its render manager) in
// createRenderer, draw in drawFrame and delete every GL object in
// destroyRenderer; the widget calls each with its context current.
class OvGlWidget : public QOpenGLWidget {
    Q_OBJECT
  public:
    explicit OvGlWidget(QWidget* parent = nullptr);
    // Subclasses call releaseRenderer in their own destructor.
    ~OvGlWidget() override;

    OvGlSurface* surface() { return &surface_; }
    bool isPainting() const { return painting_; }

  protected:
    virtual void createRenderer(vrml::DrawingSurface* surface) = 0;
    virtual void drawFrame() = 0;
    virtual void destroyRenderer() = 0;
    // Call at the start of the subclass's destructor: the renderer goes
    // while the subclass still exists, with the widget's context current.
    void releaseRenderer();

    void initializeGL() override;
    void paintGL() override;

  private:
    OvGlSurface surface_;
    bool painting_ = false;
    bool rendererMade_ = false;
};
