// The runtime rows of the flat geometry.
#include "noderuntime/Geometry2DData.h"
#include "noderuntime/RuntimeRowMakers.h"

namespace vrml {

// Hands out the table that pairs each flat geometry node type with its data class and the kind it
// renders as, lines or surface; Polypoint2D is entered under Lines too.
std::span<const NodeRuntimeRow> geometry2DRuntimeRows()
{
    // Static, because the returned span only points at these rows and they must outlive the call.
    static const NodeRuntimeRow kRows[] = {
        geometryRow<Arc2DData>(NodeType::Arc2D, GeometryKind::Lines),
        geometryRow<ArcClose2DData>(NodeType::ArcClose2D, GeometryKind::Surface),
        geometryRow<Circle2DData>(NodeType::Circle2D, GeometryKind::Lines),
        geometryRow<Disk2DData>(NodeType::Disk2D, GeometryKind::Surface),
        geometryRow<Polyline2DData>(NodeType::Polyline2D, GeometryKind::Lines),
        geometryRow<Polypoint2DData>(NodeType::Polypoint2D, GeometryKind::Lines),
        geometryRow<Rectangle2DData>(NodeType::Rectangle2D, GeometryKind::Surface),
        geometryRow<TriangleSet2DData>(NodeType::TriangleSet2D, GeometryKind::Surface),
    };
    return kRows;
}

} // namespace vrml
