// The runtime rows of the vertex attribute nodes and the line, point and triangle sets.
#include "noderuntime/IndexedSetsData.h"
#include "noderuntime/NonIndexedSetsData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "noderuntime/VertexAttributeData.h"

namespace vrml {

// Hands out the table that ties each node type listed here to the maker of its runtime data. The
// color, coordinate and normal types get that maker and nothing else, while the geometry rows add
// a kind, Lines or Surface, and leave the drawing to the generic mesh; PointSet is filed under
// Lines. The array is static because the returned span only points into it and must outlive the
// call.
std::span<const NodeRuntimeRow> renderingRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        dataRow<ColorData>(NodeType::Color),
        dataRow<ColorRGBAData>(NodeType::ColorRGBA),
        dataRow<CoordinateData>(NodeType::Coordinate),
        geometryRow<IndexedLineSetData>(NodeType::IndexedLineSet, GeometryKind::Lines),
        geometryRow<IndexedTriangleFanSetData>(NodeType::IndexedTriangleFanSet, GeometryKind::Surface),
        geometryRow<IndexedTriangleSetData>(NodeType::IndexedTriangleSet, GeometryKind::Surface),
        geometryRow<IndexedTriangleStripSetData>(NodeType::IndexedTriangleStripSet, GeometryKind::Surface),
        geometryRow<LineSetData>(NodeType::LineSet, GeometryKind::Lines),
        dataRow<NormalData>(NodeType::Normal),
        geometryRow<PointSetData>(NodeType::PointSet, GeometryKind::Lines),
        geometryRow<TriangleFanSetData>(NodeType::TriangleFanSet, GeometryKind::Surface),
        geometryRow<TriangleSetData>(NodeType::TriangleSet, GeometryKind::Surface),
        geometryRow<TriangleStripSetData>(NodeType::TriangleStripSet, GeometryKind::Surface),
    };
    return kRows;
}

} // namespace vrml
