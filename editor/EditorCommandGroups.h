// The groups of the editor's command handlers. Each group gives its commands
// their handlers and update rules in the frame's command registry; the
// command table gives them their texts, prompts, keys and menu places, and
// the two may run in either order.
#pragma once

class CMainFrame;

// Runs every group below; called once when the frame is made.
void registerEditorCommands(CMainFrame& frame);

// One line per group, each defined in its own file.
// The command table: texts, prompts, keys and the main menu (EditorCommandTable.cpp).
void registerCommandTable(CMainFrame& frame);
// New, Open, Save, Save As, Import Scene, the recent files, Exit, Profile
// and About, and the save question on closing the window (DocumentCommands.cpp).
void registerDocumentCommands(CMainFrame& frame);
void registerPreviewCommands(CMainFrame& frame);
void registerUndoAndGridCommands(CMainFrame& frame);
void registerFrameCommands(CMainFrame& frame);
