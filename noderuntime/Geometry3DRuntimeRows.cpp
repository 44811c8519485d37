// The runtime rows of the solid geometry.
#include "noderuntime/ElevationGridData.h"
#include "noderuntime/ExtrusionData.h"
#include "noderuntime/IndexedFaceSetData.h"
#include "noderuntime/PrimitiveData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/GeometryNodes.h"

namespace vrml {

std::span<const NodeRuntimeRow> geometry3DRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::Box,
         .makeData = makeData<BoxData>,
         .makeGeometryRender = makeRender<RnBox>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::Cone,
         .makeData = makeData<ConeData>,
         .makeGeometryRender = makeRender<RnCone>,
         .geometry = GeometryKind::Surface},
        {.type = NodeType::Cylinder,
         .makeData = makeData<CylinderData>,
         .makeGeometryRender = makeRender<RnCylinder>,
         .geometry = GeometryKind::Surface},
        geometryRow<ElevationGridData>(NodeType::ElevationGrid, GeometryKind::Surface),
        geometryRow<ExtrusionData>(NodeType::Extrusion, GeometryKind::Surface),
        geometryRow<IndexedFaceSetData>(NodeType::IndexedFaceSet, GeometryKind::Surface),
        {.type = NodeType::Sphere,
         .makeData = makeData<SphereData>,
         .makeGeometryRender = makeRender<RnSphere>,
         .geometry = GeometryKind::Surface},
    };
    return kRows;
}

} // namespace vrml
