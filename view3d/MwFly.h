// The flying and walking worker, and the observer-turning worker built on it:
// a drag turns and moves the viewer, the arrows step and turn.
#pragma once

#include "view3d/MwDragWorker.h"

class MwFly : public MwDragWorker {
  public:
    // Starts the drag, view or not; the cursor stays.
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    // The viewpoint keys and the arrows; another key stays held and answers false.
    bool onKeyDown(unsigned key, unsigned keyFlags) override;

  protected:
    bool dragStep() override { return turnAndForwardStep(); }
    // Left and Right turn, Up and Down step; false for another key.
    bool arrowKey(unsigned key);
};

class MwTurnObserver : public MwFly {
  public:
    // Shows "VertTurn" while dragging; false without a view.
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    // Only the arrows.
    bool onKeyDown(unsigned key, unsigned keyFlags) override;
};
