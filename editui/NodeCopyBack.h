// Writing a node dialog's edited copy back over the scene's node as one undo
// step of the scene's document, so that the node keeps its identity and its
// link to the undo manager.
#pragma once

namespace qwk {
class GenElem;
}

// The node takes the copy's field values and children: values that differ are
// set, children whose kinds match pairwise are merged the same way, and any
// other child list is replaced by copies; a different DEF name is given
// through the node's scope, so that the scope's ROUTE, IMPORT and EXPORT
// elements and USE elements follow it (a name the scope refuses leaves the
// old one). All of it is one undo group; true when anything changed.
bool copyBackAsOneStep(qwk::GenElem* node, const qwk::GenElem* copy);
