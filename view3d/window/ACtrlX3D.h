// A run-time dialog control showing a live 3D scene: it hosts its own
// document and 3D view, made by the main window's factories, in a GL child window.
#pragma once

#include "appframe/ACtrl.h"

#include <string>

class AppDoc;
class AppErrorHandler;
class AppModeHandler;
class App3DView;
class WnCButton;

namespace qwk {
class GenElem;
struct DBoundingBox;
struct Point3D;
} // namespace qwk

namespace vrml {
class FullPScope;
class View3D;
} // namespace vrml

class ACtrlX3D : public ACtrl {
  public:
    // The node dialogs use id 8004. The kind chooses the document (0 the
    // editor's, else the alternative one) and the view (3 the editor's,
    // else the alternative one); the value is kept for the dialog.
    ACtrlX3D(int id, int kind, int value);
    // Deletes the host window first, while the view still has its GL objects
    // to release in the host's context; then closes the document and releases the view.
    ~ACtrlX3D() override;

    int getHeight() const override { return rect().height(); }
    // Makes the host window, the document and the view; the view draws once
    // the host has its GL context.
    bool create(QWidget* parent) override;
    void invalidate() override;

    // These need the control created.
    qwk::GenElem* getDocumentRoot() const;
    vrml::View3D* getView3D() const;
    vrml::FullPScope* getScene() const;
    void addModeHandler(const std::wstring& name, AppModeHandler* handler);

    // Puts the viewer on the active layer's view direction to see the box and
    // returns the vector from the viewer to its centre. With recompute the
    // viewing distance and the kept radius come from the box.
    qwk::Point3D viewBox(const qwk::DBoundingBox& box, bool recompute);
    // Frames the scene when its radius left half to twice the framed one;
    // true when it framed.
    bool fitViewToScene();
    // Always recentres; the distance is recomputed as fitViewToScene would frame.
    void refitViewToScene();

    int kind() const { return kind_; }
    int value() const { return value_; }
    double storedRadius() const { return radius_; }
    double viewingDistance() const { return distance_; }
    WnCButton* host() const;
    AppDoc* document() const { return doc_; }
    App3DView* view() const { return view_; }

  private:
    // Whether the scene's radius lies within half to twice the framed one.
    bool radiusKept(double radius) const;

    int kind_;
    double radius_ = -1.0;
    double distance_ = 10.0;
    AppErrorHandler* errors_ = nullptr;
    int value_;
    AppDoc* doc_ = nullptr;
    App3DView* view_ = nullptr;
};
