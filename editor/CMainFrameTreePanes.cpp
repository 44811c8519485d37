#include "editor/CMainFrame.h"
#include "editor/OvTreeCtrl.h"

// The Nodes pane holds the editor's node tree, whose menu shows the frame's
// commands; the Fields pane holds nothing until the field grid exists.
GuiTreeCtrl* CMainFrame::createTreePane()
{
    return new OvTreeCtrl(&commands(), this);
}

GuiCtrlFields* CMainFrame::createFieldsPane()
{
    return nullptr;
}
