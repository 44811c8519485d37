// The runtime rows of the interpolators.
#include "noderuntime/InterpolatorData.h"
#include "noderuntime/RuntimeRowMakers.h"

namespace vrml {

namespace {

// Builds a row from three templates instantiated for the same Data class, so the object made and
// the functions that receive it agree on its type. Members not named here keep their defaults.
template <class Data> constexpr NodeRuntimeRow interpolatorRow(NodeType type)
{
    return {.type = type,
            .makeData = makeData<Data>,
            .handleInput = handleInput<Data>,
            .prefetchInput = prefetchInput<Data>};
}

} // namespace

std::span<const NodeRuntimeRow> interpolationRuntimeRows()
{
    // Static because the returned span merely refers to the array and would dangle if the array
    // ended with the call. A new interpolator needs an entry here.
    static const NodeRuntimeRow kRows[] = {
        interpolatorRow<ColorInterpolatorData>(NodeType::ColorInterpolator),
        interpolatorRow<CoordinateInterpolatorData>(NodeType::CoordinateInterpolator),
        interpolatorRow<CoordinateInterpolator2DData>(NodeType::CoordinateInterpolator2D),
        interpolatorRow<NormalInterpolatorData>(NodeType::NormalInterpolator),
        interpolatorRow<OrientationInterpolatorData>(NodeType::OrientationInterpolator),
        interpolatorRow<PositionInterpolatorData>(NodeType::PositionInterpolator),
        interpolatorRow<PositionInterpolator2DData>(NodeType::PositionInterpolator2D),
        interpolatorRow<ScalarInterpolatorData>(NodeType::ScalarInterpolator),
    };
    return kRows;
}

} // namespace vrml
