// The runtime rows of the metadata nodes.
#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/RuntimeRowMakers.h"

namespace vrml {

NodePrivData* makeSimplePrivData(PNode* owner)
{
    return new SimplePrivData(owner);
}

std::span<const NodeRuntimeRow> coreRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::MetadataDouble, .makeData = makeData<MetadataDoubleData>},
        {.type = NodeType::MetadataFloat, .makeData = makeData<MetadataFloatData>},
        {.type = NodeType::MetadataInteger, .makeData = makeData<MetadataIntegerData>},
        {.type = NodeType::MetadataSet, .makeData = makeData<MetadataSetData>},
        {.type = NodeType::MetadataString, .makeData = makeData<MetadataStringData>},
    };
    return kRows;
}

} // namespace vrml
