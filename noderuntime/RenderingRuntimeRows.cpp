// The runtime rows of the vertex attribute nodes and the line, point and triangle sets.
#include "noderuntime/IndexedSetsData.h"
#include "noderuntime/NonIndexedSetsData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/VertexAttributeData.h"

namespace vrml {

std::span<const NodeRuntimeRow> renderingRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::Color, .makeData = makeData<ColorData>},
        {.type = NodeType::ColorRGBA, .makeData = makeData<ColorRGBAData>},
        {.type = NodeType::Coordinate, .makeData = makeData<CoordinateData>},
        {.type = NodeType::IndexedLineSet,
         .makeData = makeData<IndexedLineSetData>,
         .geometry = GeometryKind::Lines},
        {.type = NodeType::IndexedTriangleFanSet,
         .makeData = makeData<IndexedTriangleFanSetData>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::IndexedTriangleSet,
         .makeData = makeData<IndexedTriangleSetData>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::IndexedTriangleStripSet,
         .makeData = makeData<IndexedTriangleStripSetData>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::LineSet, .makeData = makeData<LineSetData>, .geometry = GeometryKind::Lines},
        {.type = NodeType::Normal, .makeData = makeData<NormalData>},
        {.type = NodeType::PointSet, .makeData = makeData<PointSetData>, .geometry = GeometryKind::Lines},
        {.type = NodeType::TriangleFanSet,
         .makeData = makeData<TriangleFanSetData>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::TriangleSet,
         .makeData = makeData<TriangleSetData>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::TriangleStripSet,
         .makeData = makeData<TriangleStripSetData>,
         .geometry = GeometryKind::Surface},
    };
    return kRows;
}

} // namespace vrml
