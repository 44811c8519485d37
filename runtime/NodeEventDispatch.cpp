#include "runtime/NodeEventDispatch.h"

#include "base/PWorldTime.h"
#include "noderuntime/BackgroundData.h"
#include "noderuntime/BindableData.h"
#include "noderuntime/EventUtilityData.h"
#include "noderuntime/GeoPositionInterpolatorData.h"
#include "noderuntime/GeoViewpointData.h"
#include "noderuntime/InlineData.h"
#include "noderuntime/InterpolatorData.h"
#include "noderuntime/KeySensorData.h"
#include "noderuntime/LoadSensorData.h"
#include "noderuntime/MovieTextureData.h"
#include "noderuntime/NodePrivData.h"
#include "noderuntime/NurbsSetData.h"
#include "noderuntime/NurbsSurfaceData.h"
#include "noderuntime/PointingSensorData.h"
#include "noderuntime/ScriptData.h"
#include "noderuntime/SoundData.h"
#include "noderuntime/TimeSensorData.h"
#include "runtime/FieldEvent.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"

#include <exception>

namespace vrml {

namespace {

// A failure inside a handler ends that input only: it is reported, and the
// event counts as handled.
template <class Data>
bool handle(NodePrivData* data, double time, const std::wstring& name, const qwk::GenValue& value,
            FieldEvent* event)
{
    try {
        static_cast<Data*>(data)->processEvent(time, name, value, event);
    } catch (const std::exception& e) {
        PScope* scope = data->owner()->scope();
        reportDeliveryFailure(scope ? scope->findWorld() : nullptr, e);
    }
    return true;
}

constexpr int kGeoTouchSensor = 42;
constexpr int kInputAccess = 2;

} // namespace

bool dropsInputEvents(const PNode* node)
{
    return node && node->typeId() == kGeoTouchSensor;
}

bool takesInputEvent(const PNode* node, const std::wstring& name)
{
    if (!node || dropsInputEvents(node))
        return false;
    const PField* field = node->getFieldOrScriptField(name);
    return field && (field->access() & kInputAccess) != 0;
}

namespace {

template <class Blender> void prefetchInterpolator(const NodePrivData* data, int level)
{
    static_cast<const KeyedInterpolatorData<Blender>*>(data)->prefetchInput(level);
}

} // namespace

void prefetchInputTarget(const PNode* node, int level)
{
    const NodePrivData* data = node ? node->getPrivData() : nullptr;
    if (!data || !data->owner())
        return;
    // The data's first line only: the smallest kinds are shorter than a line.
    if (level == 0) {
        __builtin_prefetch(data);
        return;
    }
    switch (data->owner()->typeId()) {
    case 16:
        return prefetchInterpolator<ColorBlender>(data, level - 1);
    case 23:
        return prefetchInterpolator<CoordinateBlender>(data, level - 1);
    case 24:
        return prefetchInterpolator<Coordinate2DBlender>(data, level - 1);
    case 76:
        return prefetchInterpolator<NormalBlender>(data, level - 1);
    case 88:
        return prefetchInterpolator<OrientationBlender>(data, level - 1);
    case 95:
        return prefetchInterpolator<PositionBlender>(data, level - 1);
    case 96:
        return prefetchInterpolator<Position2DBlender>(data, level - 1);
    case 100:
        return prefetchInterpolator<ScalarBlender>(data, level - 1);
    default:
        return;
    }
}

bool dispatchToRuntimeData(PNode* node, const std::wstring& name, const qwk::GenValue& value,
                           FieldEvent* event)
{
    NodePrivData* data = node ? node->getPrivData() : nullptr;
    if (!data || !data->owner())
        return false;
    const double time = event ? event->timeStamp : qwk::PWorldTime::now();
    // The type of the node that does the work: the body's node for an instance.
    switch (data->owner()->typeId()) {
    case 8:
        return handle<BooleanFilterData>(data, time, name, value, event);
    case 9:
        return handle<BooleanSequencerData>(data, time, name, value, event);
    case 10:
        return handle<BooleanToggleData>(data, time, name, value, event);
    case 11:
        return handle<BooleanTriggerData>(data, time, name, value, event);
    case 16:
        return handle<ColorInterpolatorData>(data, time, name, value, event);
    case 23:
        return handle<CoordinateInterpolatorData>(data, time, name, value, event);
    case 24:
        return handle<CoordinateInterpolator2DData>(data, time, name, value, event);
    case 56:
        return handle<InlineData>(data, time, name, value, event);
    case 57:
        return handle<IntegerSequencerData>(data, time, name, value, event);
    case 58:
        return handle<IntegerTriggerData>(data, time, name, value, event);
    case 70:
        return handle<MovieTextureData>(data, time, name, value, event);
    case 76:
        return handle<NormalInterpolatorData>(data, time, name, value, event);
    case 88:
        return handle<OrientationInterpolatorData>(data, time, name, value, event);
    case 95:
        return handle<PositionInterpolatorData>(data, time, name, value, event);
    case 96:
        return handle<PositionInterpolator2DData>(data, time, name, value, event);
    case 100:
        return handle<ScalarInterpolatorData>(data, time, name, value, event);
    case 101:
        if (auto* script = asScriptData(data))
            return handle<ScriptData>(script, time, name, value, event);
        return false;
    case 116:
        return handle<TimeSensorData>(data, time, name, value, event);
    case 117:
        return handle<TimeTriggerData>(data, time, name, value, event);
    case 5:
        return handle<AudioClipData>(data, time, name, value, event);
    case 6:   // Background
    case 112: // TextureBackground
        return handle<X3DBackgroundData>(data, time, name, value, event);
    case 33:
        return handle<FogData>(data, time, name, value, event);
    case 74:
        return handle<NavigationInfoData>(data, time, name, value, event);
    case 125:
        return handle<ViewpointData>(data, time, name, value, event);
    case 59:  // KeySensor
    case 109: // StringSensor
        return handle<X3DKeyDeviceSensorData>(data, time, name, value, event);
    case 62:
        return handle<LoadSensorData>(data, time, name, value, event);
    case 26:  // CylinderSensor
    case 90:  // PlaneSensor
    case 106: // SphereSensor
    case 118: // TouchSensor
        return handle<X3DPointingSensorData>(data, time, name, value, event);
    case 41:
        return handle<GeoPositionInterpolatorData>(data, time, name, value, event);
    case 43:
        return handle<GeoViewpointData>(data, time, name, value, event);
    case 82:
        return handle<NurbsSetData>(data, time, name, value, event);
    case 87:
        return handle<NurbsTrimmedSurfaceData>(data, time, name, value, event);
    default:
        return false;
    }
}

} // namespace vrml
