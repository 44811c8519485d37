// Which runtime nodes give a node its render children, by node type, and
// their render nodes.
#include "base/ItemLists.h"
#include "noderuntime/GroupingBaseData.h"
#include "render/RenderNode.h"
#include "runtime/FieldValue.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/RenderOwnerCalls.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

void appendNodes(const PField* field, std::vector<PNode*>& out)
{
    if (!field)
        return;
    if (const PNodeList* list = field->value().mfNode()) {
        for (PNode* node : list->items())
            if (node)
                out.push_back(node);
    } else if (PNode* node = field->value().sfNode()) {
        out.push_back(node);
    }
}

// The first of the two names the node has: X3D content and VRML97 content
// name some fields differently.
PField* fieldOrAlias(const PNode* node, const wchar_t* name, const wchar_t* alias)
{
    PField* field = node->getField(name);
    return field ? field : node->getField(alias);
}

// The "children" field its runtime data cached, found without a search
// through the node's fields; looked up by name for a node without that data.
PField* childrenField(const PNode* node, const NodePrivData* data)
{
    if (auto* grouping = dynamic_cast<const X3DGroupingData*>(data))
        return grouping->children();
    return node->getField(L"children");
}

const PNodeList* nodeList(const PField* field)
{
    return field ? field->value().mfNode() : nullptr;
}

void appendScopeRoots(const PScope* scope, std::vector<PNode*>& out)
{
    if (scope)
        appendNodes(scope->rootField(), out);
}

void appendSwitchChoice(const PNode* node, std::vector<PNode*>& out)
{
    const PNodeList* children = nodeList(fieldOrAlias(node, L"children", L"choice"));
    PField* choice = node->getField(L"whichChoice");
    if (!children || !choice)
        return;
    const int index = choice->value().getInt();
    if (index >= 0 && index < children->count() && children->at(index))
        out.push_back(children->at(index));
}

void appendVisibleCadChildren(const PNode* node, std::vector<PNode*>& out)
{
    const PNodeList* children = nodeList(node->getField(L"children"));
    if (!children)
        return;
    PField* visibleField = node->getField(L"visible");
    const qwk::BoolList* visible = visibleField ? visibleField->value().getBoolList() : nullptr;
    const int flags = visible ? visible->count() : 0;
    for (int i = 0; i < children->count(); ++i) {
        // Entries beyond the end of "visible" count as visible.
        if (i < flags && !visible->get(i))
            continue;
        if (PNode* child = children->at(i))
            out.push_back(child);
    }
}

void appendOrderedLayers(const PNode* node, std::vector<PNode*>& out)
{
    const PNodeList* layers = nodeList(node->getField(L"layers"));
    PField* orderField = node->getField(L"order");
    const qwk::LongList* order = orderField ? orderField->value().getLongList() : nullptr;
    if (!layers || !order)
        return;
    for (int i = 0; i < order->count(); ++i) {
        const int k = order->get(i);
        if (k >= 1 && k <= layers->count() && layers->at(k - 1))
            out.push_back(layers->at(k - 1));
    }
}

} // namespace

void PNode::collectChildNodesForRender(uint32_t, const qwk::Matrix4D*, std::vector<PNode*>& out)
{
    if (isProtoInstance()) {
        appendScopeRoots(bodyScope(), out);
        return;
    }
    switch (nodeType(typeId())) {
    case NodeType::Anchor:
    case NodeType::Billboard:
    case NodeType::Collision:
    case NodeType::GeoLocation:
    case NodeType::Group:
    case NodeType::HAnimJoint:
    case NodeType::HAnimSegment:
    case NodeType::HAnimSite:
    case NodeType::StaticGroup:
    case NodeType::Transform:
    case NodeType::CADAssembly:
    case NodeType::CADPart:
    case NodeType::Viewport:
    case NodeType::LayoutGroup:
    case NodeType::LayoutLayer:
    case NodeType::ScreenGroup:
        appendNodes(childrenField(this, privData_), out);
        break;
    case NodeType::Inline: { // a pending load runs before its content is taken
        PField* load = getField(L"load");
        if (!urlLoaded && load && load->value().getBool())
            reloadInline(this);
        appendScopeRoots(bodyScope(), out);
        break;
    }
    case NodeType::Switch:
        appendSwitchChoice(this, out);
        break;
    case NodeType::LOD:
        appendNodes(fieldOrAlias(this, L"children", L"level"), out);
        break;
    case NodeType::HAnimHumanoid:
        appendNodes(getField(L"skeleton"), out);
        appendNodes(getField(L"skin"), out);
        break;
    case NodeType::CADFace:
        appendNodes(getField(L"shape"), out);
        break;
    case NodeType::CADLayer:
        appendVisibleCadChildren(this, out);
        break;
    case NodeType::Layer: { // its children, then its viewport's
        appendNodes(getField(L"children"), out);
        PField* viewport = getField(L"viewport");
        if (PNode* port = viewport ? viewport->value().sfNode() : nullptr)
            appendNodes(port->getField(L"children"), out);
        break;
    }
    case NodeType::LayerSet:
        appendOrderedLayers(this, out);
        break;
    default:
        // GeoLOD among them: it shows no children.
        break;
    }
}

void PNode::collectRenderChildren(uint32_t flags, const qwk::Matrix4D* matrix, std::vector<RenderNode*>& out)
{
    out.clear();
    // One scratch list for every call; a nested call (an Inline loading its
    // content) gets its own.
    static thread_local std::vector<PNode*> scratch;
    static thread_local int depth = 0;
    std::vector<PNode*> nested;
    std::vector<PNode*>& children = depth == 0 ? scratch : nested;
    ++depth;
    children.clear();
    collectChildNodesForRender(flags, matrix, children);
    --depth;
    for (PNode* child : children) {
        RenderNode* render = child->renderNode();
        if (!render || render->typeCode() == kRnBackground || render->typeCode() == kRnFog)
            continue;
        out.push_back(render);
    }
}

} // namespace vrml
