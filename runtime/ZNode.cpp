#include "runtime/ZNode.h"

#include "runtime/PNode.h"
#include "runtime/WorldBuild.h"
#include "runtime/ZField.h"
#include "runtime/ZScope.h"
#include "x3ddoc/G3dBase.h"

namespace vrml {

ZField ZNode::field(const std::wstring& name) const
{
    if (docNode_) {
        const G3dField found = G3dBase::findField(docNode_, name);
        return found.isNull() ? ZField() : ZField(found);
    }
    if (runtimeNode_) {
        PField* found = runtimeNode_->getField(name);
        return found ? ZField(found) : ZField();
    }
    return ZField();
}

int ZNode::typeId() const
{
    if (docNode_)
        return G3dBase::typeId(docNode_);
    return runtimeNode_ ? runtimeNode_->typeId() : 0;
}

std::wstring ZNode::typeName() const
{
    if (docNode_)
        return G3dBase::getNodeTypeName(docNode_);
    return runtimeNode_ ? runtimeNode_->typeName() : std::wstring();
}

std::wstring ZNode::defName() const
{
    if (docNode_)
        return G3dBase::getDef(docNode_);
    return runtimeNode_ ? runtimeNode_->defName() : std::wstring();
}

bool ZNode::isProtoInstance() const
{
    if (docNode_)
        return G3dBase::isProtoInstance(docNode_);
    return runtimeNode_ && runtimeNode_->isProtoInstance();
}

ZScope ZNode::scope() const
{
    if (docNode_) {
        qwk::GenElem* scope = G3dBase::getScope(docNode_);
        return scope ? ZScope(scope) : ZScope();
    }
    if (runtimeNode_ && runtimeNode_->scope())
        return ZScope(runtimeNode_->scope());
    return ZScope();
}

bool ZNode::acceptsNodeType(const std::wstring& fieldName, int typeId) const
{
    if (docNode_)
        return G3dBase::getAcceptsNodeTypeId(docNode_, fieldName, typeId);
    return runtimeNode_ && runtimeNode_->acceptsChildNode(fieldName, typeId);
}

void ZNode::setDefName(const std::wstring& name) const
{
    if (docNode_)
        G3dBase::setDefUndoable(docNode_, name);
    if (runtimeNode_)
        runtimeNode_->setDefName(name);
}

void ZNode::copyFromElement(qwk::GenElem* element) const
{
    if (!element)
        return;
    if (docNode_)
        G3dBase::copyFrom(docNode_, element);
    // Built as a node of a world without the document bridge: nested nodes
    // are made, and every assignment sends its event.
    if (runtimeNode_)
        initNodeFromElement(false, element, runtimeNode_, true, false);
}

ZNode ZNode::addNewChild(const std::wstring& fieldName, int typeId) const
{
    if (docNode_) {
        qwk::GenElem* child = G3dBase::addChildNodeOfTypeUndoable(docNode_, fieldName, typeId);
        return child ? ZNode(child) : ZNode();
    }
    // A missing field or a type without a name gives an empty handle.
    return field(fieldName).appendNewNode(typeId);
}

ZNode ZNode::setNewChild(const std::wstring& fieldName, int typeId) const
{
    if (typeId != 0 && !acceptsNodeType(fieldName, typeId))
        return ZNode();
    return field(fieldName).createNode(typeId);
}

void ZNode::clearNodes(const std::wstring& fieldName) const
{
    field(fieldName).clearNodes();
}

qwk::GenElem* ZNode::docNodeOfRuntime() const
{
    // The build marks every node with the element it came from, bridged or
    // not; only a bridge keeps the two in step, so only then is it the node's.
    if (!runtimeNode_ || runtimeNode_->bridges().empty())
        return nullptr;
    return runtimeNode_->sourceElem;
}

ZNode zNodeMaterial(const ZNode& node)
{
    return node.field(L"material").node();
}

ZNode zNodeAppearance(const ZNode& node)
{
    return node.field(L"appearance").node();
}

ZNode zNodeGeometry(const ZNode& node)
{
    return node.field(L"geometry").node();
}

} // namespace vrml
