// A 3D mode handler made of input workers: it owns an ordered list of them and
// hands every input event on, in order.
#pragma once

#include "view3d/App3DModeHandler.h"

#include <string>
#include <vector>

class ModeWorker;

class MwModeHandler : public App3DModeHandler {
  public:
    MwModeHandler(std::wstring name, bool canMove, bool canTurn, bool canExamine, bool collision,
                  bool terrainFollowing);
    // Releases every worker, in order.
    ~MwModeHandler() override;

    // Takes the worker and becomes its owning handler.
    void addWorker(ModeWorker* worker);
    const std::vector<ModeWorker*>& workers() const { return workers_; }

    void release() override { delete this; }
    void attach() override;
    void detach() override;
    bool onLButtonDown(const AppModifiers& modifiers, int x, int y) override;
    bool onLButtonUp(const AppModifiers& modifiers, int x, int y) override;
    bool onMouseMove(const AppModifiers& modifiers, int x, int y, bool buttonDown) override;
    bool onMouseWheel(const AppModifiers& modifiers, short delta, int x, int y) override;
    bool onRButtonDown(const AppModifiers& modifiers, int x, int y) override;
    bool onRButtonUp(const AppModifiers& modifiers, int x, int y) override;
    bool onLButtonDblClk(const AppModifiers& modifiers, int x, int y) override;
    bool onRButtonDblClk(const AppModifiers& modifiers, int x, int y) override;
    bool onChar(unsigned character, unsigned keyFlags) override;
    bool onKeyDown(unsigned key, unsigned keyFlags) override;
    bool onKeyUp(unsigned key, unsigned keyFlags) override;
    void beginInput() override;
    bool step() override;

  private:
    // Cancels every active worker, in order, then releases the capture; true
    // when one was active.
    bool cancelActiveWorkers();
    void releaseCapture();

    std::vector<ModeWorker*> workers_;
};
