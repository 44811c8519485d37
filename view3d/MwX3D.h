// The preview-mode worker that hands the pointer and the keys to the running
// scene: its pointing-device sensors, Anchors and key sensors.
#pragma once

#include "view3d/ModeWorker.h"

class MwX3D : public ModeWorker {
  public:
    bool isActive() override { return pressed_; }
    // Not pressed any more and the capture released; the cursor stays.
    void cancel() override;
    void attach(vrml::View3D* view, SysView* sysView) override;
    void detach() override { pressed_ = false; }
    // True, with "Select" and the capture, when the press hit a sensor;
    // otherwise the press is left to the next worker.
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    void onLButtonUp(const AppModifiers& modifiers, int x, int y) override;
    // A drag of the pressed sensors (true), or a hover that shows "Select" over a sensor.
    bool onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown) override;
    // Characters are swallowed while the scene has a key sensor.
    bool onChar(unsigned character, unsigned keyFlags) override;
    bool onKeyDown(unsigned key, unsigned keyFlags) override;
    bool onKeyUp(unsigned key, unsigned keyFlags) override;

  private:
    bool worldRuns() const;

    bool pressed_ = false;
};
