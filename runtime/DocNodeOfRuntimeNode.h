// From runtime nodes back to the document elements they were built from and
// are kept in step with: what the editor asks of a picked or selected node.
#pragma once

#include <vector>

namespace qwk {
class GenElem;
}

namespace vrml {

class PNode;
class PNodeList;

// Null for a null node and for a node without a document bridge.
qwk::GenElem* docNodeOfRuntimeNode(PNode* node);
// Empties out, then appends in list order the element of each node that has one.
void docNodesOfRuntimeNodes(const PNodeList& nodes, std::vector<qwk::GenElem*>& out);

} // namespace vrml
