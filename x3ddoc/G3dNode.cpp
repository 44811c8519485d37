#include "x3ddoc/G3dNode.h"

#include "docmodel/GenAttr.h"

namespace vrml {

G3dNode::G3dNode(int typeId, const std::wstring& name, qwk::GenElemDef* def) : G3dNodes(typeId, name, def) {}

G3dNode::~G3dNode()
{
    // Its DEF has it hearing; an attribute that outlives it must not call it.
    for (const qwk::GenAttrSlot& slot : attrSlots())
        if (qwk::GenAttr* attr = slot.made())
            attr->removeOwnerAsListener();
}

// An untouched DEF cannot change: the attribute is made before any change reaches it.
// Every attribute a node makes passes here: the three units are compared in
// place rather than through a library call.
void G3dNode::onAttrMade(qwk::GenAttr& attr)
{
    const std::wstring& name = attr.getName();
    if (name.size() == 3 && name[0] == L'D' && name[1] == L'E' && name[2] == L'F')
        attr.addOwnerAsListener();
}

} // namespace vrml
