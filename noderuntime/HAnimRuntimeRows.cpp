// The runtime rows of the humanoid nodes.
#include "noderuntime/GroupingBaseData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/HAnimData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TransformData.h"
#include "render/GroupingNodes.h"

namespace vrml {

// Builds the table once and returns a view of the static array. Humanoid and joint are marked as
// linking their own children, which their updates do from "skeleton" and "children". A segment is
// drawn as a plain group, and a site uses the shared transform update.
std::span<const NodeRuntimeRow> hanimRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        dataRow<HAnimDisplacerData>(NodeType::HAnimDisplacer),
        parentRenderRow<HAnimHumanoidData, RnHAnimHumanoid>(NodeType::HAnimHumanoid,
                                                            RenderChildLinks::ByOwnUpdate),
        parentRenderRow<HAnimJointData, RnHAnimJoint>(NodeType::HAnimJoint, RenderChildLinks::ByOwnUpdate),
        renderRow<HAnimSegmentData, RnGroup>(NodeType::HAnimSegment),
        updatedRenderRow<HAnimSiteData, RnHAnimSite, X3DTransformBaseData>(NodeType::HAnimSite),
    };
    return kRows;
}

} // namespace vrml
