// The node queries over related nodes: which nodes hang below a node, which
// child types a field takes, and the body scope an Inline's content lives in.
#include "noderuntime/InlineData.h"
#include "noderuntime/ScriptData.h"
#include "runtime/DistinctNodes.h"
#include "runtime/IsLinks.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "x3dcatalog/G3dElemDef.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

void appendRootsOf(const PScope* scope, DistinctNodes& out)
{
    if (scope)
        out.addHeldBy(scope->rootField()->value());
}

} // namespace

void PNode::collectRelatedNodes(std::vector<PNode*>& out, bool withRenderChildren, bool withBody,
                                bool alsoExternProto)
{
    DistinctNodes distinct(out, 0);
    distinct.addHeldBy(fields_);
    if (auto* script = asScriptData(privData_))
        distinct.addHeldBy(script->userFields());
    // An Anchor shows its "children", already taken with the fields above.
    if (withRenderChildren && typeId_ == NodeType::Inline) {
        // What the Inline shows: its content, loaded first when a load waits.
        if (auto* data = dynamic_cast<InlineData*>(privData_);
            data && data->isLoadPending() && data->loadValue())
            data->loadUrl(data->baseUrl(), nullptr);
        appendRootsOf(bodyScope_, distinct);
    }
    if (withBody && (isProtoInstance_ || (isExternProtoInstance_ && alsoExternProto)))
        appendRootsOf(bodyScope_, distinct);
}

bool PNode::acceptsChildNode(const std::wstring& fieldName, int childTypeId) const
{
    if (isProtoInstance()) {
        IsLinks* links = bodyScope_ ? bodyScope_->isLinks() : nullptr;
        std::wstring bodyField;
        PNode* linked = links ? links->findLinkedNode(fieldName, bodyField) : nullptr;
        return linked && linked != this && linked->acceptsChildNode(bodyField, childTypeId);
    }
    G3dElemFactory* factory = getElemFactory();
    const qwk::GenElemDef* def = factory ? factory->findDefById(typeId_) : nullptr;
    const qwk::GenElemDef* childDef = factory ? factory->findDefById(childTypeId) : nullptr;
    return def && childDef && G3dElemDef::acceptsChild(*def, fieldName, childDef);
}

void PNode::deleteBodyScope()
{
    PScope* body = bodyScope_;
    bodyScope_ = nullptr;
    delete body;
}

} // namespace vrml
