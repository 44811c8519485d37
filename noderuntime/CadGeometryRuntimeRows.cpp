// The runtime rows of the CAD structure and quad sets.
#include "noderuntime/GroupingBaseData.h"
#include "noderuntime/GroupingData.h"
#include "noderuntime/IndexedSetsData.h"
#include "noderuntime/NonIndexedSetsData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/TransformData.h"
#include "render/GroupingNodes.h"

namespace vrml {

// CADAssembly shares the data class of a plain group and CADPart that of a transform, so a change
// to GroupData or TransformData reaches these nodes too. The span points into a static table and
// therefore stays valid after the call, for as long as the program runs.
std::span<const NodeRuntimeRow> cadGeometryRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        renderRow<GroupData, RnGroup>(NodeType::CADAssembly),
        renderRow<CADFaceData, RnGroup>(NodeType::CADFace),
        renderRow<CADLayerData, RnGroup>(NodeType::CADLayer),
        updatedRenderRow<TransformData, RnTransform, X3DTransformBaseData>(NodeType::CADPart),
        geometryRow<IndexedQuadSetData>(NodeType::IndexedQuadSet, GeometryKind::Surface),
        geometryRow<QuadSetData>(NodeType::QuadSet, GeometryKind::Surface),
    };
    return kRows;
}

} // namespace vrml
