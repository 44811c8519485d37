// The runtime rows of anchors, inlines and load sensors.
#include "noderuntime/AnchorData.h"
#include "noderuntime/InlineData.h"
#include "noderuntime/LoadSensorData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/GroupingNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> networkingRuntimeRows()
{
    // Built on the first call and kept, so the returned span stays valid. The Inline row is
    // spelled out member by member, and members it does not name take their defaults.
    static const NodeRuntimeRow kRows[] = {
        renderRow<AnchorData, RnAnchor>(NodeType::Anchor),
        {.type = NodeType::Inline,
         .makeData = makeData<InlineData>,
         .makeRender = makeRender<RnInline>,
         .handleInput = handleInput<InlineData>},
        inputRow<LoadSensorData>(NodeType::LoadSensor),
    };
    return kRows;
}

} // namespace vrml
