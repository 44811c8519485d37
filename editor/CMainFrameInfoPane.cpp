#include "editor/CMainFrame.h"

// The Environment pane holds nothing until the editor's information pages exist.
GuiInfoPages* CMainFrame::createInfoPane()
{
    return nullptr;
}
