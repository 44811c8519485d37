// The node tree's context menu: its commands' texts and prompts in the frame's
// registry, and the layout of the menu the tree shows from their actions.
#pragma once

class CommandRegistry;

// One entry of the tree's menu: a command id, a separator (0) or the
// "Add / Edit Child Node" submenu (its first child-field id).
struct TreeMenuEntry {
    int id;
};

// The menu's entries in order.
const TreeMenuEntry* treeMenuEntries(int& count);
// The submenu's title.
inline constexpr const char* kChildNodeMenuText = "Add / Edit Child Node";

// Gives each tree-menu command its text and prompt where its action has none;
// a command not yet in the registry is added disabled until its handler comes.
void addTreeMenuTexts(CommandRegistry& commands);
