#include "x3ddoc/G3dNode.h"

namespace vrml {

G3dNode::G3dNode(int typeId, const std::wstring& name, qwk::GenElemDef* def) : G3dNodes(typeId, name, def)
{
    attachToAttr(this, L"DEF");
}

G3dNode::~G3dNode()
{
    qwk::GenAttrListener::detachAll();
}

} // namespace vrml
