// The worker that slides the viewer in the view plane: the scene follows the
// pointer during a drag, and the arrows move it the arrow's way.
#pragma once

#include "view3d/MwDragWorker.h"

class MwMoveSideways : public MwDragWorker {
  public:
    // Shows "Translate" while dragging; false without a view.
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    bool onKeyDown(unsigned key, unsigned keyFlags) override;
    // Ends the drag first, then moves forward.
    bool onMouseWheel(const AppModifiers& modifiers, int delta, int x, int y) override;

  protected:
    bool dragStep() override;
    // The owning handler's object moves, so that its switches apply.
    bool moveObjectRight(double amount);
    bool moveObjectUp(double amount);
};
