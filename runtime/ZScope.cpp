/*
 * Creates, finds, names and connects nodes in a scope of the document or of a running world.
 * Creation and DEF look-up use the document side alone when it is set, while naming and routing
 * try each side on its own. The WorldInfo search works on runtime scopes only.
 */
#include "runtime/ZScope.h"

#include "runtime/NodeContainers.h"
#include "runtime/PScope.h"
#include "runtime/ZNode.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dBase.h"

namespace vrml {

ZNode ZScope::createNode(int typeId) const
{
    if (docScope_) {
        qwk::GenElem* node = G3dBase::createNodeOfTypeUndoable(docScope_, typeId);
        return node ? ZNode(node) : ZNode();
    }
    if (!runtimeScope_)
        return ZNode();
    // The runtime scope creates by type name; an id without a name gives an empty handle and
    // creates nothing.
    const std::wstring typeName = getElemFactory()->nameOfTypeId(typeId);
    PNode* node = typeName.empty() ? nullptr : runtimeScope_->createNode(typeName);
    return node ? ZNode(node) : ZNode();
}

ZNode ZScope::findNamedNode(const std::wstring& name) const
{
    if (docScope_) {
        qwk::GenElem* node = G3dBase::findNodeByDef(docScope_, name);
        return node ? ZNode(node) : ZNode();
    }
    PNode* node = runtimeScope_ ? runtimeScope_->findNamedNode(name) : nullptr;
    return node ? ZNode(node) : ZNode();
}

// A side is touched only when both scope and node have it. A document node given to a runtime
// scope is thus skipped without notice.
void ZScope::setNodeName(const ZNode& node, const std::wstring& name) const
{
    if (docScope_ && node.docNode())
        G3dBase::setNodeDefUndoable(docScope_, node.docNode(), name);
    if (runtimeScope_ && node.runtimeNode())
        runtimeScope_->setNodeName(node.runtimeNode(), name);
}

// Both ends must be on the scope's side: a route between a document node and a runtime node is not
// added.
void ZScope::addRoute(const ZNode& from, const std::wstring& fromField, const ZNode& to,
                      const std::wstring& toField) const
{
    if (docScope_ && from.docNode() && to.docNode())
        G3dBase::addRouteUndoable(docScope_, from.docNode(), fromField, to.docNode(), toField);
    if (runtimeScope_ && from.runtimeNode() && to.runtimeNode())
        runtimeScope_->addRoute(from.runtimeNode(), fromField, to.runtimeNode(), toField);
}

ZNode ZScope::findWorldInfo() const
{
    if (!runtimeScope_)
        return ZNode();
    PNodeList found;
    runtimeScope_->findNodesOfType(L"WorldInfo", found);
    // The handle holds no reference; the node stays alive through the scope.
    return found.count() > 0 ? ZNode(found.at(0)) : ZNode();
}

} // namespace vrml
