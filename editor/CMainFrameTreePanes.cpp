#include "editor/CMainFrame.h"

// The Nodes and Fields panes hold nothing until the editor's tree and field
// controls exist.
GuiTreeCtrl* CMainFrame::createTreePane()
{
    return nullptr;
}

GuiCtrlFields* CMainFrame::createFieldsPane()
{
    return nullptr;
}
