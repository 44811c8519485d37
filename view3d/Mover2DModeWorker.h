// The 2D point mover of the Shape dialog's preview: a small box at every point
// of a 2D geometry's point list, the current one red, picked and dragged with
// the mouse. It knows nothing of the node; its listener (the point-list panel)
// hears every change and writes it.
#pragma once

#include "base/ItemLists.h"
#include "base/Points.h"
#include "docmodel/GenAttrListener.h"
#include "runtime/ZNode.h"
#include "view3d/ModeWorker.h"

#include <vector>

class Mover2DModeWorker : public ModeWorker, public qwk::GenAttrListener {
  public:
    Mover2DModeWorker() = default;
    // Stops listening to the view and forgets the handles; the handle scene
    // stays in the layer.
    ~Mover2DModeWorker() override;

    bool isActive() override { return current_ >= 0; }
    // During a drag: the point goes back to where the drag began.
    void cancel() override;
    // Listens to the viewer position, clears the selection and builds the
    // handle scene in the active layer's environment scope the first time.
    void attach(vrml::View3D* view, SysView* sysView) override;
    void detach() override { detachAll(); }
    // Picks a box: its point becomes current (kind 2) and the drag begins.
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    // Ends a drag (kind 1, then kind 2), whether or not one was running.
    void onLButtonUp(const AppModifiers& modifiers, int x, int y) override;
    bool onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown) override;

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"Mover2DModeWorker"; }

    // The points become (x, y, 0), then the handles are rebuilt.
    void setPoints2D(const qwk::Point2DList& points);
    // One box per point, none current, sized for the viewer.
    void rebuildHandles();
    // The old current box turns yellow, the new one red (none outside the points).
    void selectPoint(int index);
    // The current point and its box move to the point; nothing without one.
    void setCurrentPoint(const qwk::Point3D& point);
    const qwk::Point3D& getCurrentPoint() const { return currentPoint_; }
    int currentIndex() const { return current_; }
    bool isDragging() const { return dragging_; }

    qwk::Point3DList& points() { return points_; }
    double boxSize() const { return boxSize_; }
    const vrml::ZNode& handleSwitch() const { return switch_; }
    const vrml::ZNode& handleHolder() const { return holder_; }
    const std::vector<vrml::ZNode>& shapeHandles() const { return shapes_; }
    const std::vector<vrml::ZNode>& boxHandles() const { return boxes_; }
    const std::vector<vrml::ZNode>& transformHandles() const { return transforms_; }
    const std::vector<vrml::ZNode>& materialHandles() const { return materials_; }

  private:
    void buildHandleScene();
    // Box size from the viewer's z, given to every box.
    void resizeBoxes();
    // The position of the picked node among the handles; -1 when none.
    int handleIndexOf(const vrml::ZNode& node) const;
    // The world point under the window point at the depth of the drag.
    qwk::Point3D pointerAt(int x, int y) const;
    void tell(int kind);

    qwk::Point3DList points_;
    int current_ = -1;
    bool dragging_ = false;
    qwk::Point3D startPoint_{0.0, 0.0, 0.0};
    qwk::Point3D currentPoint_{0.0, 0.0, 0.0};
    qwk::Point3D grabOffset_{0.0, 0.0, 0.0};
    // The eye depth of the picked box, so that the box stays under the pointer.
    double dragDepth_ = -100.0;
    double boxSize_ = 1.0;
    vrml::ZNode switch_;
    vrml::ZNode holder_;
    std::vector<vrml::ZNode> shapes_;
    std::vector<vrml::ZNode> boxes_;
    std::vector<vrml::ZNode> transforms_;
    std::vector<vrml::ZNode> materials_;
};
