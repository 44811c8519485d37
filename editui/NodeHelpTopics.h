// The help pages of the node dialogs: each node type's topic file in the
// program's help folder (the one Help Topics opens).
#pragma once

#include <string>

// The topic file of a node type ("ch12s03.html" for a Box); "" for an id the
// catalogue does not know or a type without a topic.
std::wstring helpTopicFileOf(int typeId);

// Opens the node type's topic from the help folder. A type without a topic
// opens nothing; a missing folder or file shows "Could not open file: " and
// the path looked for. False when nothing was opened.
bool showHelpTopic(int typeId);
