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
// then writes the copy back as one undo step. True when that changed the
// node; false after OK without a change and after any other end, when the
// node is untouched.
bool runNodeDialogOnCopy(DlgNd& dialog, qwk::GenElem* node, const std::function<void()>& beforeCopyBack = {});
