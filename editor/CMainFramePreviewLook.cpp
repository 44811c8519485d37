#include "editor/CMainFrame.h"

// Stand-ins until the frame switches the preview look and refreshes its panes.
void CMainFrame::leavePreviewLook() {}

void CMainFrame::enterPreviewLook() {}

bool CMainFrame::refreshPanes(qwk::GenSubBase*, qwk::GenElem*)
{
    return false;
}

bool CMainFrame::refreshPanesKeepSelection()
{
    return refreshPanes(getSelectedNodeField(), getSelectedNode());
}
