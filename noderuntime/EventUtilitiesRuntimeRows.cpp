// The runtime rows of the event utilities.
#include "noderuntime/EventUtilityData.h"
#include "noderuntime/RuntimeRowMakers.h"

namespace vrml {

std::span<const NodeRuntimeRow> eventUtilitiesRuntimeRows()
{
    // The table is a function-local static, built on the first call and kept until the program
    // ends, because the returned span only points at it. A plain local array would be gone once
    // the function returned.
    static const NodeRuntimeRow kRows[] = {
        inputRow<BooleanFilterData>(NodeType::BooleanFilter),
        inputRow<BooleanSequencerData>(NodeType::BooleanSequencer),
        inputRow<BooleanToggleData>(NodeType::BooleanToggle),
        inputRow<BooleanTriggerData>(NodeType::BooleanTrigger),
        inputRow<IntegerSequencerData>(NodeType::IntegerSequencer),
        inputRow<IntegerTriggerData>(NodeType::IntegerTrigger),
        inputRow<TimeTriggerData>(NodeType::TimeTrigger),
    };
    return kRows;
}

} // namespace vrml
