// What the four navigation drag workers share: the drag from a press point,
// stepped by the frame timer in proportion to the pointer's offset, and the held key.
#pragma once

#include "view3d/ModeWorker.h"

class MwDragWorker : public ModeWorker {
  public:
    bool isActive() override { return active_; }
    // Both end the drag.
    void cancel() override { stopDrag(); }
    void onLButtonUp(const AppModifiers&, int, int) override { stopDrag(); }
    void attach(vrml::View3D* view, SysView* sysView) override;
    void detach() override { active_ = false; }
    // Tracks the pointer while dragging; true then.
    bool onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown) override;
    // Moves forward by delta / 120 forward steps.
    bool onMouseWheel(const AppModifiers& modifiers, int delta, int x, int y) override;
    // A held key repeats at the timer rate and stops the drag step; otherwise the drag step.
    bool step() override;

  protected:
    // The worker's own step while dragging, with a view.
    virtual bool dragStep() = 0;
    // Only while dragging: inactive, capture released, cursor "Inherit".
    void stopDrag();
    // Dragging from (x, y) with the capture taken.
    void startDrag(int x, int y);
    // The key held, and a drag running ended as a cancel ends it: the
    // capture of a drag that a key ended must not outlive it.
    void takeKey(unsigned key, unsigned keyFlags);
    // The viewpoint keys; false for another key.
    bool viewpointKey(unsigned key);
    // The pointer's offset from the press point as fractions of the window,
    // each past a dead zone of 0.05 and reduced by it.
    void dragOffsets(float& dx, float& dy) const;
    // "Stop" from a refused move is shown as "Inherit" again; the handler keeps its name.
    void resetStopCursor();
    // The turn-and-forward step of flying and turning the observer.
    bool turnAndForwardStep();

    bool active_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
    int currentX_ = 0;
    int currentY_ = 0;
};
