// The frame's first activation: the three panes are shown once, filled from
// the open document, then the toolbars are attached and the listener
// subscribed when the view is there.
// A window manager may never activate the window (a bare X server), so the
// first show starts it too, from a zero-time timer.
#include "editor/frame/CMainFrame.h"

#include <QTimer>

void CMainFrame::onFirstActivation()
{
    if (!firstActivationPending_)
        return;
    firstActivationPending_ = false;
    // Environment at the bottom, Nodes on the left, Fields on the right.
    onToggleEnvironment();
    onToggleNodes();
    onToggleFields();
    attachToolBars();
    // The document is open already: the panes show it now, not at the first drawn frame.
    if (refreshPanes(nullptr, nullptr))
        sceneRefreshPending_ = infoRefreshPending_ = false;
}

void CMainFrame::showEvent(QShowEvent* event)
{
    WnMainFrame3DDock::showEvent(event);
    if (!firstShowPending_)
        return;
    firstShowPending_ = false;
    QTimer::singleShot(0, this, &CMainFrame::onFirstActivation);
}
