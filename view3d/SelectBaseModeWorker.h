// The worker that picks a node of a preview under the mouse and drags it: the
// base of the node dialogs' marker workers, which decide in the four drag
// operations what a pick means and what a drag writes.
#pragma once

#include "base/Points.h"
#include "runtime/ZNode.h"
#include "view3d/ModeWorker.h"

class SelectBaseModeWorker : public ModeWorker {
  public:
    SelectBaseModeWorker() = default;

    bool isActive() override { return !held_.isEmpty(); }
    // Ends the drag with the held node.
    void cancel() override;
    void attach(vrml::View3D* view, SysView* sysView) override;
    void detach() override {}
    // Ends a running drag, picks at the point and starts a drag on a node the
    // subclass accepts; false on a miss or a refused node, and when not attached.
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    // Ends the drag (with an empty handle when none runs).
    void onLButtonUp(const AppModifiers& modifiers, int x, int y) override;
    // While a node is held: dragTo with the world point under the cursor at
    // the depth of the pick.
    bool onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown) override;
    bool onMouseWheel(const AppModifiers& modifiers, int delta, int x, int y) override;
    // Unlike the base worker, a right press does not end the drag.
    bool onRButtonDown(const AppModifiers& modifiers, int x, int y) override;
    void onRButtonUp(const AppModifiers& modifiers, int x, int y) override;
    bool onLButtonDblClk(const AppModifiers& modifiers, int x, int y) override;
    // Escape ends the drag (with an empty handle when none runs) and answers true when attached.
    bool onChar(unsigned character, unsigned keyFlags) override;
    bool onKeyDown(unsigned key, unsigned keyFlags) override;
    bool onKeyUp(unsigned key, unsigned keyFlags) override;
    bool step() override;

    const vrml::ZNode& heldNode() const { return held_; }
    const qwk::Point3D& hitOffset() const { return hitOffset_; }

  private:
    // endDrag with the held node, which then becomes empty.
    bool finishDrag();

    vrml::ZNode held_;
    qwk::Point3D hitOffset_{0.0, 0.0, 0.0};
};
