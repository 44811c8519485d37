// The editor's command table: every command of the main menu with its text,
// status prompt and tool tip, the keys bound to commands, and the main menu.
#pragma once

#include <span>

class CMainFrame;
class CommandRegistry;

// One command: its menu text ("&" marks the access key, "\t" starts the key
// column) and its prompt: the status-bar text, then "\n" and the tool tip.
struct EditorCommandRow {
    int id;
    const char* text;
    const char* prompt;
};

// One key of the accelerator table in QKeySequence's portable notation.
struct EditorKeyBinding {
    const char* key;
    int id;
};

std::span<const EditorCommandRow> editorCommandRows();
std::span<const EditorKeyBinding> editorKeyBindings();

// Gives every row its text, status prompt and tool tip. A command the
// registry holds already keeps its handler and rule; a new one is added
// disabled until its group gives it a handler. The key-only commands are
// added enabled and without a handler, so that their keys do nothing.
void fillCommandTable(CommandRegistry& commands);
// Binds the accelerator table's keys to the commands, in the whole window.
void bindEditorKeys(CMainFrame& frame);
// The main menu: File, Project, Edit, the 3D frame's View with the editor's
// items, Navigation, Preview and Help, made of the registry's actions.
void buildEditorMainMenu(CMainFrame& frame);
