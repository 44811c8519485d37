/*
 * Passes one frame through every group's registration in turn. The command table goes first, so
 * its actions, keys and menus already exist when the later groups attach handlers and rules.
 */
#include "editor/commands/EditorCommandGroups.h"

#include "editor/frame/CMainFrame.h"

void registerEditorCommands(CMainFrame& frame)
{
    // One call per group, in the order of the header.
    (void)frame;
    registerCommandTable(frame);
    registerTreeMenuCommands(frame);
    registerNodeEditCommands(frame);
    registerDocumentCommands(frame);
    registerPreviewCommands(frame);
    registerUndoAndGridCommands(frame);
    registerProtoCommands(frame);
    registerSceneDialogCommands(frame);
    registerInfoPageCommands(frame);
    registerNodeDialogCommand(frame);
    registerFrameCommands(frame);
}
