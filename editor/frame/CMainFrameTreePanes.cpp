#include "editor/frame/CMainFrame.h"
#include "editor/panes/OvCtrlFields.h"
#include "editor/panes/OvTreeCtrl.h"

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
