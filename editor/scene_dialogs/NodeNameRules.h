// The rules for giving a node a new DEF name or removing it, and the removal
// itself; shared by the rename dialog, the Named Nodes list and the panes.
#pragma once

#include <string>

namespace qwk {
class GenElem;
}

// Why the node's name may not be removed: a ROUTE of the scope names it
// (fromNode, then toNode), or a USE element of the scope does, which would
// be left naming nothing. Empty when it may.
std::wstring nameRemovalRefusal(qwk::GenElem* scope, qwk::GenElem* node);

// Why the node may not take the non-empty name: not a valid DEF name,
// another named node of the scope has it, or an IMPORT's AS name of the scope
// has it and denotes another node. Empty when it may (its own name included).
std::wstring newNodeNameRefusal(qwk::GenElem* scope, qwk::GenElem* node, const std::wstring& name);

// Removes the node's DEF name as one undo step. False without a node, and
// false after a message box with the refusal when the name may not go.
bool removeNodeName(qwk::GenElem* node, qwk::GenElem* scope);
