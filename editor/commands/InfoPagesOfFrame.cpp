/*
 * Finds the information pages through the frame's pane and returns them only if their element is
 * set and is the edit scope of the active OvDoc.
 */
#include "editor/commands/InfoPagesOfFrame.h"

#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/panes/OvInfoPages.h"
#include "view3d/window/DockBarInfo.h"

OvInfoPages* shownInfoPages(const CMainFrame& frame)
{
    DockBarInfo* pane = frame.infoPane();
    auto* pages = pane ? dynamic_cast<OvInfoPages*>(pane->pages()) : nullptr;
    const auto* doc = dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
    if (!pages || !doc || !pages->element || pages->element != doc->getEditScope())
        return nullptr;
    return pages;
}
