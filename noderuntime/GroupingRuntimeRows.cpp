// The runtime rows of groups, switches and transforms.
#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/GroupingBaseData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TransformData.h"
#include "render/GroupingNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> groupingRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::Group, .makeData = makeData<GroupData>, .makeRender = makeRender<RnGroup>},
        {.type = NodeType::StaticGroup,
         .makeData = makeData<StaticGroupData>,
         .makeRender = makeRender<RnGroup>},
        {.type = NodeType::Switch,
         .makeData = makeData<SwitchData>,
         .makeRender = makeRender<RnSwitch>,
         .updateRender = updateByDataWithChildren<SwitchData>,
         .children = RenderChildLinks::ByOwnUpdate},
        {.type = NodeType::Transform,
         .makeData = makeData<TransformData>,
         .makeRender = makeRender<RnTransform>,
         .updateRender = updateByData<X3DTransformBaseData>},
        dataRow<WorldInfoData>(NodeType::WorldInfo),
    };
    return kRows;
}

} // namespace vrml
