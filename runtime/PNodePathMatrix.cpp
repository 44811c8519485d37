// A runtime node path's matrix as the renderer sees it: through the render
// nodes of the path.
#include "base/Matrix4D.h"
#include "render/RNodePath.h"
#include "runtime/PNode.h"
#include "runtime/PNodePath.h"

namespace vrml {

void PNodePath::toMatrix(qwk::Matrix4D& out) const
{
    RNodePath path;
    for (PNode* node : nodes)
        if (node && node->renderNode())
            path.nodes.push_back(node->renderNode());
    out = path.getMatrix();
}

} // namespace vrml
