// The run pattern every node dialog runner shares: the dialog edits its copy
// of the node modally, and only OK writes the copy back into the scene.
#pragma once

#include <functional>

class DlgNd;

namespace qwk {
class GenElem;
}

// Copies the node into the dialog's copy, runs the dialog modally and, after
// OK, lets beforeCopyBack write into the copy what the panels keep outside it,
// then writes the copy back as one undo step and returns true, telling the
// watch of the run whether that changed the node. False after any other end;
// the node is then untouched.
bool runNodeDialogOnCopy(DlgNd& dialog, qwk::GenElem* node, const std::function<void()>& beforeCopyBack = {});

// Tells whoever starts a node dialog whether its OK changed the node, which
// the run's result (OK or not) does not say: while a watch lives, each run
// that ends with OK notes there whether the copy-back changed anything.
class NodeDialogChangeWatch {
  public:
    NodeDialogChangeWatch();
    ~NodeDialogChangeWatch();
    NodeDialogChangeWatch(const NodeDialogChangeWatch&) = delete;
    NodeDialogChangeWatch& operator=(const NodeDialogChangeWatch&) = delete;

    // True once a run ended with OK and changed its node.
    bool changed() const { return changed_; }
    // Notes a copy-back's outcome in the watch that lives, if any.
    static void note(bool changed);

  private:
    NodeDialogChangeWatch* previous_;
    bool changed_ = false;
};
