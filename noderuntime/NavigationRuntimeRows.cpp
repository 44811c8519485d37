// The runtime rows of billboards, collisions, levels of detail and the bindable views.
#include "noderuntime/BindableData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/GroupingNodes.h"

namespace vrml {

namespace {

// The cast gives null when the owner has no private data or data of another type; false then
// leaves levels untouched. True says only that the data was found, not that a level was added.
bool collectLodLevels(PNode* owner, RnLOD& node, std::vector<RenderNode*>& levels)
{
    auto* data = dynamic_cast<LODData*>(owner->getPrivData());
    if (!data)
        return false;
    data->collectRenderChildren(node, levels);
    return true;
}

} // namespace

std::span<const NodeRuntimeRow> navigationRuntimeRows()
{
    // Built on the first call and kept, so the returned span stays valid. The LOD row is spelled
    // out to name collectLodLevels.
    static const NodeRuntimeRow kRows[] = {
        updatedRenderRow<BillboardData, RnBillboard>(NodeType::Billboard),
        parentRenderRow<CollisionData, RnCollision>(NodeType::Collision, RenderChildLinks::ByUpdateWhenRun),
        {.type = NodeType::LOD,
         .makeData = makeData<LODData>,
         .makeRender = makeRender<RnLOD>,
         .updateRender = updateByData<LODData>,
         .collectLevels = collectLodLevels},
        inputRow<NavigationInfoData>(NodeType::NavigationInfo),
        inputRow<ViewpointData>(NodeType::Viewpoint),
    };
    return kRows;
}

} // namespace vrml
