// The runtime rows of the humanoid nodes.
#include "noderuntime/GroupingBaseData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/HAnimData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TransformData.h"
#include "render/GroupingNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> hanimRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        dataRow<HAnimDisplacerData>(NodeType::HAnimDisplacer),
        {.type = NodeType::HAnimHumanoid,
         .makeData = makeData<HAnimHumanoidData>,
         .makeRender = makeRender<RnHAnimHumanoid>,
         .updateRender = updateByDataWithChildren<HAnimHumanoidData>,
         .children = RenderChildLinks::ByOwnUpdate},
        {.type = NodeType::HAnimJoint,
         .makeData = makeData<HAnimJointData>,
         .makeRender = makeRender<RnHAnimJoint>,
         .updateRender = updateByDataWithChildren<HAnimJointData>,
         .children = RenderChildLinks::ByOwnUpdate},
        renderRow<HAnimSegmentData, RnGroup>(NodeType::HAnimSegment),
        updatedRenderRow<HAnimSiteData, RnHAnimSite, X3DTransformBaseData>(NodeType::HAnimSite),
    };
    return kRows;
}

} // namespace vrml
