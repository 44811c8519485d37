// The runtime rows of groups, switches and transforms.
#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/GroupingBaseData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TransformData.h"
#include "render/GroupingNodes.h"

namespace vrml {

// Builds the table on the first call and returns a view of it, which stays valid because the array
// is static. Switch links its children by its own update, since only the chosen child may become a
// render child.
std::span<const NodeRuntimeRow> groupingRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        renderRow<GroupData, RnGroup>(NodeType::Group),
        renderRow<StaticGroupData, RnGroup>(NodeType::StaticGroup),
        parentRenderRow<SwitchData, RnSwitch>(NodeType::Switch, RenderChildLinks::ByOwnUpdate),
        updatedRenderRow<TransformData, RnTransform, X3DTransformBaseData>(NodeType::Transform),
        dataRow<WorldInfoData>(NodeType::WorldInfo),
    };
    return kRows;
}

} // namespace vrml
