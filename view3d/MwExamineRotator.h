// The examine worker: a drag turns the scene about the centre of rotation,
// which look-at takes from the shape under the press; keys step and rotate.
#pragma once

#include "view3d/MwDragWorker.h"

class MwExamineRotator : public MwDragWorker {
  public:
    // The mode handlers make it with keys on; the node dialogs' previews with both off.
    MwExamineRotator(bool lookAt, bool keys) : lookAt_(lookAt), keys_(keys) {}

    // A detach leaves a running drag as it is.
    void detach() override {}
    // Shows "Rotate" and sets the centre of rotation; false without a view.
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    // The viewpoint keys, and the arrows rotating by 0.1.
    bool onKeyDown(unsigned key, unsigned keyFlags) override;
    // With keys on, "a" steps forward and "z" back.
    bool onChar(unsigned character, unsigned keyFlags) override;
    // Only with keys on.
    bool onMouseWheel(const AppModifiers& modifiers, int delta, int x, int y) override;

  protected:
    bool dragStep() override;

  private:
    // The centre of the shape under the point; a miss keeps the old centre.
    void centreOnHit(int x, int y);

    bool lookAt_;
    bool keys_;
};
