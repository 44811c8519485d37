// The runtime rows of the DIS nodes.
#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/GroupingNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> disRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::EspduTransform,
         .makeData = makeData<EspduTransformData>,
         .makeRender = makeRender<RnGroup>},
        dataRow<ReceiverPduData>(NodeType::ReceiverPdu),
        dataRow<SignalPduData>(NodeType::SignalPdu),
        dataRow<TransmitterPduData>(NodeType::TransmitterPdu),
    };
    return kRows;
}

} // namespace vrml
