// The translation tool of a preview: three pairs of coloured arrows along the
// axes, built in the environment scope of the preview's active layer, which
// the user drags one axis at a time. What a move means is left to the
// derived workers through four report operations.
#pragma once

#include "base/Points.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"
#include "view3d/ModeWorker.h"

class Mover3DAModeWorker : public ModeWorker {
  public:
    // Grabbed arrow numbers; -1 while idle.
    static constexpr int kNegativeX = 0;
    static constexpr int kPositiveX = 1;
    static constexpr int kNegativeY = 2;
    static constexpr int kPositiveY = 3;
    static constexpr int kNegativeZ = 4;
    static constexpr int kPositiveZ = 5;

    Mover3DAModeWorker() = default;

    bool isActive() override { return grabbed_ >= 0; }
    // Releases the capture, puts the tool back at the start position and
    // reports the cancel there.
    void cancel() override;
    // Builds the tool scene (hidden) in the view's active layer's
    // environment scope and sizes it for the viewer's distance.
    void attach(vrml::View3D* view, SysView* sysView) override;
    void detach() override {}
    // A press on an arrow's shaft or tip grabs that arrow; a press on
    // another node answers what onOtherNodePicked answers.
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    // Ends the drag, reporting the current position, whether or not one ran.
    void onLButtonUp(const AppModifiers& modifiers, int x, int y) override;
    // Moves the tool along the grabbed axis to the point nearest the pointer's ray.
    bool onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown) override;

    // Shows (whichChoice 0) or hides (-1) the tool.
    void setToolVisible(bool on);

    int grabbedArrow() const { return grabbed_; }
    const qwk::Point3D& axisDirection() const { return axis_; }
    const qwk::Point3D& grabOffset() const { return grabOffset_; }
    const qwk::Point3D& startPosition() const { return start_; }
    const qwk::Point3D& currentPosition() const { return current_; }
    const vrml::ZScope& environScope() const { return scope_; }
    const vrml::ZNode& toolSwitch() const { return switch_; }
    const vrml::ZNode& toolHolder() const { return holder_; }
    const vrml::ZNode& tool() const { return tool_; }

  protected:
    // The drag ended at the position.
    virtual void onMoveEnd(const qwk::Point3D& position) = 0;
    // The drag was cancelled; the tool is back at the start position.
    virtual void onMoveCancel(const qwk::Point3D& startPosition) = 0;
    // The tool moved to the position.
    virtual void onMove(const qwk::Point3D& position) = 0;
    // A press hit a node that is no arrow; true answers the press as handled.
    virtual bool onOtherNodePicked(const vrml::ZNode& node) = 0;

    // Puts the tool at the position with no drag: start and current
    // position and the tool's translation.
    void placeTool(const qwk::Point3D& position);

  private:
    void buildTool();
    void scaleTool();
    // The point of the grabbed axis line (through the start position)
    // nearest to the ray through the window point; the start position when
    // the two run parallel.
    qwk::Point3D axisPointUnder(int x, int y) const;
    void moveToolTo(const qwk::Point3D& position);

    int grabbed_ = -1;
    qwk::Point3D axis_{1.0, 0.0, 0.0};
    qwk::Point3D grabOffset_{0.0, 0.0, 0.0};
    qwk::Point3D start_{0.0, 0.0, 0.0};
    qwk::Point3D current_{0.0, 0.0, 0.0};
    vrml::ZScope scope_;
    vrml::ZNode switch_;
    vrml::ZNode holder_;
    vrml::ZNode tool_;
};
