/*
 * Runs a node dialog against a copy and reports real changes to the innermost living watch.
 * Watches form a chain through a file-wide pointer.
 */
#include "editui/NodeDialogRun.h"

#include "editui/DlgNd.h"
#include "editui/NodeCopyBack.h"

#include <utility>

bool runNodeDialogOnCopy(DlgNd& dialog, qwk::GenElem* node, const std::function<void()>& beforeCopyBack)
{
    if (!node || !dialog.copy())
        return false;
    dialog.copyIn(node);
    if (dialog.doModal() != ADialogBase::kResultOk)
        return false;
    if (beforeCopyBack)
        beforeCopyBack();
    // The return value below means OK, even when nothing changed; the change itself is reported
    // only here.
    NodeDialogChangeWatch::note(copyBackAsOneStep(node, dialog.copy()));
    return true;
}

namespace {

NodeDialogChangeWatch* currentWatch = nullptr;

} // namespace

// A nested watch takes over the notes until its destructor restores the previous one, so watches
// must end in reverse order of creation.
NodeDialogChangeWatch::NodeDialogChangeWatch() : previous_(std::exchange(currentWatch, this)) {}

NodeDialogChangeWatch::~NodeDialogChangeWatch()
{
    currentWatch = previous_;
}

void NodeDialogChangeWatch::note(bool changed)
{
    if (currentWatch && changed)
        currentWatch->changed_ = true;
}
