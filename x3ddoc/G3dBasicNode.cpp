/*
 * Construction forwards everything to G3dNode; the class adds no state of its own.
 */
#include "x3ddoc/G3dBasicNode.h"

namespace vrml {

G3dBasicNode::G3dBasicNode(int typeId, const std::wstring& name, qwk::GenElemDef* def)
    : G3dNode(typeId, name, def)
{
}

G3dBasicNode::~G3dBasicNode() = default;

} // namespace vrml
