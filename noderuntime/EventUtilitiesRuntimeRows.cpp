// The runtime rows of the event utilities.
#include "noderuntime/EventUtilityData.h"
#include "noderuntime/RuntimeRowMakers.h"

namespace vrml {

std::span<const NodeRuntimeRow> eventUtilitiesRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::BooleanFilter,
         .makeData = makeData<BooleanFilterData>,
         .handleInput = handleInput<BooleanFilterData>},
        {.type = NodeType::BooleanSequencer,
         .makeData = makeData<BooleanSequencerData>,
         .handleInput = handleInput<BooleanSequencerData>},
        {.type = NodeType::BooleanToggle,
         .makeData = makeData<BooleanToggleData>,
         .handleInput = handleInput<BooleanToggleData>},
        {.type = NodeType::BooleanTrigger,
         .makeData = makeData<BooleanTriggerData>,
         .handleInput = handleInput<BooleanTriggerData>},
        {.type = NodeType::IntegerSequencer,
         .makeData = makeData<IntegerSequencerData>,
         .handleInput = handleInput<IntegerSequencerData>},
        {.type = NodeType::IntegerTrigger,
         .makeData = makeData<IntegerTriggerData>,
         .handleInput = handleInput<IntegerTriggerData>},
        {.type = NodeType::TimeTrigger,
         .makeData = makeData<TimeTriggerData>,
         .handleInput = handleInput<TimeTriggerData>},
    };
    return kRows;
}

} // namespace vrml
