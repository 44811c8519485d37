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
// The texts of the node tree's menu (TreeMenuCommands.cpp).
void registerTreeMenuCommands(CMainFrame& frame);
// The node edits of the tree's menu and Add Root (CMainFrameNodeEdits.cpp).
void registerNodeEditCommands(CMainFrame& frame);
// New, Open, Save, Save As, Import Scene, the recent files, Exit, Profile
// and About, and the save question on closing the window (DocumentCommands.cpp).
void registerDocumentCommands(CMainFrame& frame);
// Preview mode and the world controls (PreviewCommands.cpp).
void registerPreviewCommands(CMainFrame& frame);
// Undo, Redo, the axes and the grid (UndoGridCommands.cpp).
void registerUndoAndGridCommands(CMainFrame& frame);
// The prototype commands of the menus, the tree and the information pages (ProtoCommands.cpp).
void registerProtoCommands(CMainFrame& frame);
// The scene dialogs of the Edit and Project menus (SceneDialogCommands.cpp).
void registerSceneDialogCommands(CMainFrame& frame);
// The information pages' menus but their prototype items (InfoPageCommands.cpp).
void registerInfoPageCommands(CMainFrame& frame);
// "Edit Dialog" of the node tree (NodeDialogCommand.cpp).
void registerNodeDialogCommand(CMainFrame& frame);
// The toolbar and status-bar toggles, help and the 3D view's select menu (FrameCommands.cpp).
void registerFrameCommands(CMainFrame& frame);
