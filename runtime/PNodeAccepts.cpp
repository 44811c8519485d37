// PNode::acceptsChildNode: which node types a node's fields take, asked by
// the field-access handles before they put a new node into a field.
#include "runtime/IsLinks.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "x3dcatalog/G3dElemDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"

namespace vrml {

bool PNode::acceptsChildNode(const std::wstring& fieldName, int childTypeId) const
{
    if (isProtoInstance()) {
        // An interface field takes what the body field it is linked to takes.
        IsLinks* links = bodyScope_ ? bodyScope_->isLinks() : nullptr;
        std::wstring bodyField;
        PNode* bodyNode = links ? links->findLinkedNode(fieldName, bodyField) : nullptr;
        return bodyNode && bodyNode->acceptsChildNode(bodyField, childTypeId);
    }
    G3dElemFactory* factory = getElemFactory();
    const qwk::GenElemDef* ownerDef = factory->findDefById(typeId_);
    const qwk::GenElemDef* childDef = factory->findDefById(childTypeId);
    return ownerDef && childDef && G3dElemDef::acceptsChild(*ownerDef, fieldName, childDef);
}

} // namespace vrml
