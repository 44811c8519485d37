// The runtime rows of the solid geometry.
#include "noderuntime/ElevationGridData.h"
#include "noderuntime/ExtrusionData.h"
#include "noderuntime/IndexedFaceSetData.h"
#include "noderuntime/PrimitiveData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/GeometryNodes.h"

namespace vrml {

// Hands out the table of solid geometry node types, all entered as surfaces. Box, cone, cylinder
// and sphere also name a render class of their own; the elevation grid, extrusion and indexed face
// set name only their data class.
std::span<const NodeRuntimeRow> geometry3DRuntimeRows()
{
    // Built on the first call and kept, since the span refers to this array.
    static const NodeRuntimeRow kRows[] = {
        ownGeometryRow<BoxData, RnBox>(NodeType::Box, GeometryKind::Surface),
        ownGeometryRow<ConeData, RnCone>(NodeType::Cone, GeometryKind::Surface),
        ownGeometryRow<CylinderData, RnCylinder>(NodeType::Cylinder, GeometryKind::Surface),
        geometryRow<ElevationGridData>(NodeType::ElevationGrid, GeometryKind::Surface),
        geometryRow<ExtrusionData>(NodeType::Extrusion, GeometryKind::Surface),
        geometryRow<IndexedFaceSetData>(NodeType::IndexedFaceSet, GeometryKind::Surface),
        ownGeometryRow<SphereData, RnSphere>(NodeType::Sphere, GeometryKind::Surface),
    };
    return kRows;
}

} // namespace vrml
