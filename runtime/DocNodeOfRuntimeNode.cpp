/*
 * Asks a temporary ZNode around each runtime node for its document element; nodes without one
 * leave no gap, so positions in the two lists can differ.
 */
#include "runtime/DocNodeOfRuntimeNode.h"

#include "runtime/NodeContainers.h"
#include "runtime/ZNode.h"

namespace vrml {

qwk::GenElem* docNodeOfRuntimeNode(PNode* node)
{
    return node ? ZNode(node).docNodeOfRuntime() : nullptr;
}

void docNodesOfRuntimeNodes(const PNodeList& nodes, std::vector<qwk::GenElem*>& out)
{
    out.clear();
    for (PNode* node : nodes.items())
        if (qwk::GenElem* element = docNodeOfRuntimeNode(node))
            out.push_back(element);
}

} // namespace vrml
