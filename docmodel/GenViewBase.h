// The view whose state undo groups carry: it takes snapshots when a group
// opens and closes and restores them after undo and redo.
#pragma once

namespace qwk {

class GenViewState;

class GenViewBase {
  public:
    virtual ~GenViewBase() = default;
    // A new state that the caller owns.
    virtual GenViewState* snapshotViewState() = 0;
    virtual void restoreViewState(GenViewState* state) = 0;
};

} // namespace qwk
