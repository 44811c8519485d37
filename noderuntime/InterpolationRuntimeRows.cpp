// The runtime rows of the interpolators.
#include "noderuntime/InterpolatorData.h"
#include "noderuntime/RuntimeRowMakers.h"

namespace vrml {

std::span<const NodeRuntimeRow> interpolationRuntimeRows()
{
    static const NodeRuntimeRow kRows[] = {
        {.type = NodeType::ColorInterpolator,
         .makeData = makeData<ColorInterpolatorData>,
         .handleInput = handleInput<ColorInterpolatorData>,
         .prefetchInput = prefetchInput<ColorInterpolatorData>},
        {.type = NodeType::CoordinateInterpolator,
         .makeData = makeData<CoordinateInterpolatorData>,
         .handleInput = handleInput<CoordinateInterpolatorData>,
         .prefetchInput = prefetchInput<CoordinateInterpolatorData>},
        {.type = NodeType::CoordinateInterpolator2D,
         .makeData = makeData<CoordinateInterpolator2DData>,
         .handleInput = handleInput<CoordinateInterpolator2DData>,
         .prefetchInput = prefetchInput<CoordinateInterpolator2DData>},
        {.type = NodeType::NormalInterpolator,
         .makeData = makeData<NormalInterpolatorData>,
         .handleInput = handleInput<NormalInterpolatorData>,
         .prefetchInput = prefetchInput<NormalInterpolatorData>},
        {.type = NodeType::OrientationInterpolator,
         .makeData = makeData<OrientationInterpolatorData>,
         .handleInput = handleInput<OrientationInterpolatorData>,
         .prefetchInput = prefetchInput<OrientationInterpolatorData>},
        {.type = NodeType::PositionInterpolator,
         .makeData = makeData<PositionInterpolatorData>,
         .handleInput = handleInput<PositionInterpolatorData>,
         .prefetchInput = prefetchInput<PositionInterpolatorData>},
        {.type = NodeType::PositionInterpolator2D,
         .makeData = makeData<PositionInterpolator2DData>,
         .handleInput = handleInput<PositionInterpolator2DData>,
         .prefetchInput = prefetchInput<PositionInterpolator2DData>},
        {.type = NodeType::ScalarInterpolator,
         .makeData = makeData<ScalarInterpolatorData>,
         .handleInput = handleInput<ScalarInterpolatorData>,
         .prefetchInput = prefetchInput<ScalarInterpolatorData>},
    };
    return kRows;
}

} // namespace vrml
