// Which node has a node dialog, and running it: one choice over the node and
// its owners, and one table of dialog runners that each dialog fills.
#pragma once

#include <functional>

class SysApp;

namespace qwk {
class GenElem;
}

enum class NodeDialogKind { None, Background, ColorInterp, Fog, Shape };

// The dialog a node opens: its kind, the node the dialog edits (the node or
// the Shape it lies in) and the node whose panel is shown first.
struct NodeDialogChoice {
    NodeDialogKind kind = NodeDialogKind::None;
    qwk::GenElem* dialogNode = nullptr;
    qwk::GenElem* firstNode = nullptr;
};

// The choice by type and owners alone, whether or not the dialog's runner is there.
NodeDialogChoice chooseNodeDialog(qwk::GenElem* node);

// A dialog runner: runs its dialog on the node, the first node's panel shown
// first; true after OK, when the node took the edited content.
using NodeDialogRunner = std::function<bool(SysApp* services, qwk::GenElem* node, qwk::GenElem* firstNode,
                                            qwk::GenElem* sceneRoot)>;

// The table's row of a kind; an empty row means the dialog is not there yet.
// Assigning a row replaces its runner (tests put their own in for a while).
NodeDialogRunner& nodeDialogRunner(NodeDialogKind kind);

// Puts a runner into a row for the object's lifetime, then restores the row.
class ScopedNodeDialogRunner {
  public:
    ScopedNodeDialogRunner(NodeDialogKind kind, NodeDialogRunner runner);
    ~ScopedNodeDialogRunner();
    ScopedNodeDialogRunner(const ScopedNodeDialogRunner&) = delete;
    ScopedNodeDialogRunner& operator=(const ScopedNodeDialogRunner&) = delete;

  private:
    NodeDialogKind kind_;
    NodeDialogRunner saved_;
};

// True exactly when runNodeDialog would open a dialog: the node has a choice
// and its row a runner. The scene root is not consulted.
bool nodeHasDialog(qwk::GenElem* node, qwk::GenElem* sceneRoot);
// Runs the node's dialog modally; false for a null node, a node without a
// dialog, or a cancelled dialog.
bool runNodeDialog(SysApp* services, qwk::GenElem* node, qwk::GenElem* sceneRoot);
