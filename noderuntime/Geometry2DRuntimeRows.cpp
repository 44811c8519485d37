// The runtime rows of the flat geometry.
#include "noderuntime/Geometry2DData.h"
#include "noderuntime/RuntimeRowMakers.h"

namespace vrml {

std::span<const NodeRuntimeRow> geometry2DRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::Arc2D, .makeData = makeData<Arc2DData>, .geometry = GeometryKind::Lines},
        {.type = NodeType::ArcClose2D,
         .makeData = makeData<ArcClose2DData>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::Circle2D, .makeData = makeData<Circle2DData>, .geometry = GeometryKind::Lines},
        {.type = NodeType::Disk2D, .makeData = makeData<Disk2DData>, .geometry = GeometryKind::Surface},
        {.type = NodeType::Polyline2D, .makeData = makeData<Polyline2DData>, .geometry = GeometryKind::Lines},
        {.type = NodeType::Polypoint2D,
         .makeData = makeData<Polypoint2DData>,
         .geometry = GeometryKind::Lines},
        {.type = NodeType::Rectangle2D,
         .makeData = makeData<Rectangle2DData>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::TriangleSet2D,
         .makeData = makeData<TriangleSet2DData>,
         .geometry = GeometryKind::Surface},
    };
    return kRows;
}

} // namespace vrml
