// Gives a new runtime node its runtime data and its render node, as the row
// of its node type says. Types without a row get neither.
#include "render/GroupingNodes.h"
#include "render/RnBGeometry.h"
#include "runtime/Locale.h"
#include "runtime/NodeRuntimeRow.h"
#include "runtime/PNode.h"
#include "view3d/G3dView.h"
#include "view3d/View3D.h"
#include "x3dcatalog/G3dQueries.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

// The render node of a non-geometry type; null for types that draw nothing
// and for geometry, whose render nodes come with the geometry runtime.
RenderNode* makeRenderNode(const NodeRuntimeRow* row, PNode* node, RenderMan* man)
{
    return row && row->makeRender ? row->makeRender(node, man) : nullptr;
}

NodePrivData* makePrivData(const NodeRuntimeRow* row, int typeId, PNode* node)
{
    if (row && row->makeData)
        return row->makeData(node);
    // Ids that are no node type (182 among them, which none has) get the plain data.
    if (!isNodeTypeId(typeId) || typeId == 182)
        return makeSimplePrivData(node);
    return nullptr;
}

bool wireframeOf(const PNode* node)
{
    View3D* view = viewOfNode(node);
    G3dView* element = view ? view->getViewElem() : nullptr;
    return element && element->isWireframeOn();
}

} // namespace

RenderNode* PNode::createGeometryRenderNode(int typeId, RenderMan* manager, bool surface)
{
    const NodeRuntimeRow* row = nodeRuntimeRowOf(typeId);
    auto* render =
        static_cast<RnGeometry*>(row && row->makeGeometryRender ? row->makeGeometryRender(this, manager)
                                                                : new RnBGeometry(this, manager, surface));
    render->drawAsLines = wireframeOf(this);
    return render;
}

void PNode::createPrivData(int typeId, RenderMan* manager)
{
    setPrivData(nullptr);
    releaseRenderNode();
    const NodeRuntimeRow* row = nodeRuntimeRowOf(typeId);
    privData_ = makePrivData(row, typeId, this);
    RenderNode* render = isGeometryType(typeId)
                             ? createGeometryRenderNode(typeId, manager, isSurfaceGeometryType(typeId))
                             : makeRenderNode(row, this, manager);
    if (isProtoInstance()) {
        if (render)
            render->release();
        render = new RnGroup(this, manager);
    }
    if (render)
        render->addRef();
    renderNode_ = render;
}

} // namespace vrml
