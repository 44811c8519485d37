// The runtime rows of the NURBS nodes.
#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/NurbsCurveData.h"
#include "noderuntime/NurbsInterpolatorData.h"
#include "noderuntime/NurbsSetData.h"
#include "noderuntime/NurbsSurfaceData.h"
#include "noderuntime/NurbsSweptData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/VertexAttributeData.h"
#include "render/GroupingNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> nurbsRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::Contour2D, .makeData = makeData<Contour2DData>, .makeRender = makeRender<RnGroup>},
        {.type = NodeType::ContourPolyline2D,
         .makeData = makeData<ContourPolyline2DData>,
         .geometry = GeometryKind::Lines},
        {.type = NodeType::CoordinateDouble, .makeData = makeData<CoordinateDoubleData>},
        {.type = NodeType::NurbsCurve, .makeData = makeData<NurbsCurveData>, .geometry = GeometryKind::Lines},
        {.type = NodeType::NurbsCurve2D,
         .makeData = makeData<NurbsCurve2DData>,
         .geometry = GeometryKind::Lines},
        {.type = NodeType::NurbsOrientationInterpolator,
         .makeData = makeData<NurbsOrientationInterpolatorData>},
        {.type = NodeType::NurbsPatchSurface,
         .makeData = makeData<NurbsPatchSurfaceData>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::NurbsPositionInterpolator, .makeData = makeData<NurbsPositionInterpolatorData>},
        {.type = NodeType::NurbsSet,
         .makeData = makeData<NurbsSetData>,
         .handleInput = handleInput<NurbsSetData>},
        {.type = NodeType::NurbsSurfaceInterpolator, .makeData = makeData<NurbsSurfaceInterpolatorData>},
        {.type = NodeType::NurbsSweptSurface,
         .makeData = makeData<NurbsSweptSurfaceData>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::NurbsSwungSurface,
         .makeData = makeData<NurbsSwungSurfaceData>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::NurbsTextureCoordinate, .makeData = makeData<NurbsTextureCoordinateData>},
        {.type = NodeType::NurbsTrimmedSurface,
         .makeData = makeData<NurbsTrimmedSurfaceData>,
         .handleInput = handleInput<NurbsTrimmedSurfaceData>,
         .geometry = GeometryKind::Surface},
    };
    return kRows;
}

} // namespace vrml
