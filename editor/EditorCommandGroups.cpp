#include "editor/EditorCommandGroups.h"

#include "editor/CMainFrame.h"

void registerEditorCommands(CMainFrame& frame)
{
    // One call per group, in the order of the header.
    (void)frame;
    registerCommandTable(frame);
    registerPreviewCommands(frame);
    registerUndoAndGridCommands(frame);
    registerTreeMenuCommands(frame);
    registerProtoCommands(frame);
    registerDocumentCommands(frame);
    registerSceneDialogCommands(frame);
    registerInfoPageCommands(frame);
}
