#include "editor/EditorCommandGroups.h"

#include "editor/CMainFrame.h"

void registerEditorCommands(CMainFrame& frame)
{
    // One call per group, in the order of the header.
    (void)frame;
    registerCommandTable(frame);
    registerDocumentCommands(frame);
    registerPreviewCommands(frame);
    registerUndoAndGridCommands(frame);
    registerFrameCommands(frame);
}
