// The runtime rows of the metadata nodes.
#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/RuntimeRowMakers.h"

namespace vrml {

// Returns a newly allocated object as a raw pointer.
NodePrivData* makeSimplePrivData(PNode* owner)
{
    return new SimplePrivData(owner);
}

// The table is a function-local static, so the returned span stays valid after the call and
// repeated calls give the same rows.
std::span<const NodeRuntimeRow> coreRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        dataRow<MetadataDoubleData>(NodeType::MetadataDouble),
        dataRow<MetadataFloatData>(NodeType::MetadataFloat),
        dataRow<MetadataIntegerData>(NodeType::MetadataInteger),
        dataRow<MetadataSetData>(NodeType::MetadataSet),
        dataRow<MetadataStringData>(NodeType::MetadataString),
    };
    return kRows;
}

} // namespace vrml
