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

// Ties each NURBS node type to the data class that serves it at run time and, for the drawable
// ones, to the kind of geometry it yields, lines or surface.
std::span<const NodeRuntimeRow> nurbsRuntimeRows()
{
    // Static, because the returned span refers to the rows without owning them. The row of
    // NurbsTrimmedSurface is written out field by field, as it combines a geometry kind with an
    // input handler for its contour events.
    static const NodeRuntimeRow kRows[] = {
        renderRow<Contour2DData, RnGroup>(NodeType::Contour2D),
        geometryRow<ContourPolyline2DData>(NodeType::ContourPolyline2D, GeometryKind::Lines),
        dataRow<CoordinateDoubleData>(NodeType::CoordinateDouble),
        geometryRow<NurbsCurveData>(NodeType::NurbsCurve, GeometryKind::Lines),
        geometryRow<NurbsCurve2DData>(NodeType::NurbsCurve2D, GeometryKind::Lines),
        dataRow<NurbsOrientationInterpolatorData>(NodeType::NurbsOrientationInterpolator),
        geometryRow<NurbsPatchSurfaceData>(NodeType::NurbsPatchSurface, GeometryKind::Surface),
        dataRow<NurbsPositionInterpolatorData>(NodeType::NurbsPositionInterpolator),
        inputRow<NurbsSetData>(NodeType::NurbsSet),
        dataRow<NurbsSurfaceInterpolatorData>(NodeType::NurbsSurfaceInterpolator),
        geometryRow<NurbsSweptSurfaceData>(NodeType::NurbsSweptSurface, GeometryKind::Surface),
        geometryRow<NurbsSwungSurfaceData>(NodeType::NurbsSwungSurface, GeometryKind::Surface),
        dataRow<NurbsTextureCoordinateData>(NodeType::NurbsTextureCoordinate),
        {.type = NodeType::NurbsTrimmedSurface,
         .makeData = makeData<NurbsTrimmedSurfaceData>,
         .handleInput = handleInput<NurbsTrimmedSurfaceData>,
         .geometry = GeometryKind::Surface},
    };
    // The array converts to a span that carries its length, so a new row needs no count to be
    // updated.
    return kRows;
}

} // namespace vrml
