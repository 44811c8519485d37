// The runtime rows of the CAD structure and quad sets.
#include "noderuntime/GroupingBaseData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/IndexedSetsData.h"
#include "noderuntime/NonIndexedSetsData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TransformData.h"
#include "render/GroupingNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> cadGeometryRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::CADAssembly, .makeData = makeData<GroupData>, .makeRender = makeRender<RnGroup>},
        {.type = NodeType::CADFace, .makeData = makeData<CADFaceData>, .makeRender = makeRender<RnGroup>},
        {.type = NodeType::CADLayer, .makeData = makeData<CADLayerData>, .makeRender = makeRender<RnGroup>},
        {.type = NodeType::CADPart,
         .makeData = makeData<TransformData>,
         .makeRender = makeRender<RnTransform>,
         .updateRender = updateByData<X3DTransformBaseData>},
        geometryRow<IndexedQuadSetData>(NodeType::IndexedQuadSet, GeometryKind::Surface),
        geometryRow<QuadSetData>(NodeType::QuadSet, GeometryKind::Surface),
    };
    return kRows;
}

} // namespace vrml
