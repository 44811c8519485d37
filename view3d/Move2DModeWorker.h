// The worker that pans a 2D preview: the viewer moves by the difference of the
// scene points under the pointer, so the scene follows the pointer.
#pragma once

#include "view3d/ModeWorker.h"

class Move2DModeWorker : public ModeWorker {
  public:
    bool isActive() override { return active_; }
    // Only while panning: inactive, capture released, cursor "Inherit".
    void cancel() override;
    void attach(vrml::View3D* view, SysView* sysView) override;
    void detach() override {}
    // Shows "Translate" and takes the capture; false without a view.
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    void onLButtonUp(const AppModifiers& modifiers, int x, int y) override;
    // Pans while active (true); a blocked move shows "Stop".
    bool onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown) override;

  private:
    int lastX_ = 0;
    int lastY_ = 0;
    double lastWorldX_ = 0.0;
    double lastWorldY_ = 0.0;
    bool captured_ = false;
    bool active_ = false;
};
