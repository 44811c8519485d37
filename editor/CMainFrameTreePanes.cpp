#include "editor/CMainFrame.h"
#include "editor/OvCtrlFields.h"
#include "editor/OvTreeCtrl.h"

// The Nodes pane holds the editor's node tree, whose menu shows the frame's
// commands; the Fields pane the grid of the selected node's fields.
GuiTreeCtrl* CMainFrame::createTreePane()
{
    return new OvTreeCtrl(&commands(), this);
}

GuiCtrlFields* CMainFrame::createFieldsPane()
{
    return new OvCtrlFields();
}
