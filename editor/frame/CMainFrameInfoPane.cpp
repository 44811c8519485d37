#include "editor/frame/CMainFrame.h"
#include "editor/panes/OvInfoPages.h"

// The Environment pane shows the editor's information pages, whose menus
// run the frame's commands.
GuiInfoPages* CMainFrame::createInfoPane()
{
    return new OvInfoPages(&commands());
}
