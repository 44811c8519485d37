// The runtime rows of the geospatial nodes.
#include "noderuntime/BaseOnlyData.h"
#include "noderuntime/GeoCoordinateData.h"
#include "noderuntime/GeoElevationGridData.h"
#include "noderuntime/GeoLODData.h"
#include "noderuntime/GeoLocationData.h"
#include "noderuntime/GeoOriginData.h"
#include "noderuntime/GeoPositionInterpolatorData.h"
#include "noderuntime/GeoTouchSensorData.h"
#include "noderuntime/GeoViewpointData.h"
#include "noderuntime/PointingSensorData.h"
#include "noderuntime/RuntimeRowMakers.h"
#include "render/EnvironmentNodes.h"
#include "render/GroupingNodes.h"

namespace vrml {

// Hands out the table that says which data class belongs to each geospatial node type and, for
// some, which render class and update step go with it. GeoLOD and GeoTouchSensor spell out their
// fields, and a field left out there takes its default; the other rows come from the shared row
// makers.
std::span<const NodeRuntimeRow> geospatialRuntimeRows()
{
    // The named initializers must follow the order in which NodeRuntimeRow declares its members,
    // so a field added to a row goes in at its declared place.
    static const NodeRuntimeRow kRows[] = {
        dataRow<GeoCoordinateData>(NodeType::GeoCoordinate),
        geometryRow<GeoElevationGridData>(NodeType::GeoElevationGrid, GeometryKind::Surface),
        updatedRenderRow<GeoLocationData, RnGeoLocation>(NodeType::GeoLocation),
        {.type = NodeType::GeoLOD,
         .makeData = makeData<GeoLODData>,
         .makeRender = makeRender<RnGeoLOD>,
         .children = RenderChildLinks::None},
        dataRow<GeoMetadataData>(NodeType::GeoMetadata),
        dataRow<GeoOriginData>(NodeType::GeoOrigin),
        inputRow<GeoPositionInterpolatorData>(NodeType::GeoPositionInterpolator),
        {.type = NodeType::GeoTouchSensor,
         .makeData = makeData<GeoTouchSensorData>,
         .makeRender = makeRender<RnNonAnchorPointingDeviceSensor>,
         .updateRender = updateByData<X3DPointingSensorData>,
         .dropsInputs = true},
        inputRow<GeoViewpointData>(NodeType::GeoViewpoint),
    };
    return kRows;
}

} // namespace vrml
