// The help pages of the node dialogs: each node type's topic file in the
// program's help folder, opened through the desktop's URL handling.
#pragma once

#include <string>

// The help folder: ../share/orvelx3d/help beside the program file unless a
// caller (a test) set another. Help Topics of the main window uses the same
// folder once it has its own function; until then this one is the only home.
std::wstring nodeHelpFolder();
// An empty path restores the default.
void setNodeHelpFolder(const std::wstring& folder);

// The topic file of a node type ("ch12s03.html" for a Box); "" for an id the
// catalogue does not know or a type without a topic.
std::wstring helpTopicFileOf(int typeId);

// Opens the node type's topic from the help folder. A type without a topic
// opens nothing; a missing folder or file shows "Could not open file: " and
// the path looked for. False when nothing was opened.
bool showHelpTopic(int typeId);
