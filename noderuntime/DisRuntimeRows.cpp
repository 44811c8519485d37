// The runtime rows of the DIS nodes.
#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/GroupingNodes.h"

namespace vrml {

// Only EspduTransform gets a render row, with a group as its render node; the PDU nodes carry data
// alone. The span refers to a static table and outlives the call.
std::span<const NodeRuntimeRow> disRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        renderRow<EspduTransformData, RnGroup>(NodeType::EspduTransform),
        dataRow<ReceiverPduData>(NodeType::ReceiverPdu),
        dataRow<SignalPduData>(NodeType::SignalPdu),
        dataRow<TransmitterPduData>(NodeType::TransmitterPdu),
    };
    return kRows;
}

} // namespace vrml
