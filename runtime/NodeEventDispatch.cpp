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
#include "x3dcatalog/NodeTypes.h"

#include <exception>
#include <type_traits>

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

constexpr int kInputAccess = 2;

} // namespace

bool dropsInputEvents(const PNode* node)
{
    return node && node->typeId() == NodeType::GeoTouchSensor;
}

bool takesInputEvent(const PNode* node, const std::wstring& name)
{
    if (!node || dropsInputEvents(node))
        return false;
    const PField* field = node->getFieldOrScriptField(name);
    return field && (field->access() & kInputAccess) != 0;
}

namespace {

// The eight interpolator types by node type id: visit gets a null pointer of
// the type's data class. False for the other types.
template <class Visit> bool visitInterpolatorType(int typeId, Visit&& visit)
{
    switch (nodeType(typeId)) {
    case NodeType::ColorInterpolator:
        visit(static_cast<ColorInterpolatorData*>(nullptr));
        return true;
    case NodeType::CoordinateInterpolator:
        visit(static_cast<CoordinateInterpolatorData*>(nullptr));
        return true;
    case NodeType::CoordinateInterpolator2D:
        visit(static_cast<CoordinateInterpolator2DData*>(nullptr));
        return true;
    case NodeType::NormalInterpolator:
        visit(static_cast<NormalInterpolatorData*>(nullptr));
        return true;
    case NodeType::OrientationInterpolator:
        visit(static_cast<OrientationInterpolatorData*>(nullptr));
        return true;
    case NodeType::PositionInterpolator:
        visit(static_cast<PositionInterpolatorData*>(nullptr));
        return true;
    case NodeType::PositionInterpolator2D:
        visit(static_cast<PositionInterpolator2DData*>(nullptr));
        return true;
    case NodeType::ScalarInterpolator:
        visit(static_cast<ScalarInterpolatorData*>(nullptr));
        return true;
    default:
        return false;
    }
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
    visitInterpolatorType(data->owner()->typeId(), [&](auto* kind) {
        using Data = std::remove_pointer_t<decltype(kind)>;
        static_cast<const Data*>(data)->prefetchInput(level - 1);
    });
}

bool dispatchToRuntimeData(PNode* node, const std::wstring& name, const qwk::GenValue& value,
                           FieldEvent* event)
{
    NodePrivData* data = node ? node->getPrivData() : nullptr;
    if (!data || !data->owner())
        return false;
    const double time = event ? event->timeStamp : qwk::PWorldTime::now();
    // The type of the node that does the work: the body's node for an instance.
    bool handled = false;
    if (visitInterpolatorType(data->owner()->typeId(), [&](auto* kind) {
            handled = handle<std::remove_pointer_t<decltype(kind)>>(data, time, name, value, event);
        }))
        return handled;
    switch (nodeType(data->owner()->typeId())) {
    case NodeType::BooleanFilter:
        return handle<BooleanFilterData>(data, time, name, value, event);
    case NodeType::BooleanSequencer:
        return handle<BooleanSequencerData>(data, time, name, value, event);
    case NodeType::BooleanToggle:
        return handle<BooleanToggleData>(data, time, name, value, event);
    case NodeType::BooleanTrigger:
        return handle<BooleanTriggerData>(data, time, name, value, event);
    case NodeType::Inline:
        return handle<InlineData>(data, time, name, value, event);
    case NodeType::IntegerSequencer:
        return handle<IntegerSequencerData>(data, time, name, value, event);
    case NodeType::IntegerTrigger:
        return handle<IntegerTriggerData>(data, time, name, value, event);
    case NodeType::MovieTexture:
        return handle<MovieTextureData>(data, time, name, value, event);
    case NodeType::Script:
        if (auto* script = asScriptData(data))
            return handle<ScriptData>(script, time, name, value, event);
        return false;
    case NodeType::TimeSensor:
        return handle<TimeSensorData>(data, time, name, value, event);
    case NodeType::TimeTrigger:
        return handle<TimeTriggerData>(data, time, name, value, event);
    case NodeType::AudioClip:
        return handle<AudioClipData>(data, time, name, value, event);
    case NodeType::Background:
    case NodeType::TextureBackground:
        return handle<X3DBackgroundData>(data, time, name, value, event);
    case NodeType::Fog:
        return handle<FogData>(data, time, name, value, event);
    case NodeType::NavigationInfo:
        return handle<NavigationInfoData>(data, time, name, value, event);
    case NodeType::Viewpoint:
        return handle<ViewpointData>(data, time, name, value, event);
    case NodeType::KeySensor:
    case NodeType::StringSensor:
        return handle<X3DKeyDeviceSensorData>(data, time, name, value, event);
    case NodeType::LoadSensor:
        return handle<LoadSensorData>(data, time, name, value, event);
    case NodeType::CylinderSensor:
    case NodeType::PlaneSensor:
    case NodeType::SphereSensor:
    case NodeType::TouchSensor:
        return handle<X3DPointingSensorData>(data, time, name, value, event);
    case NodeType::GeoPositionInterpolator:
        return handle<GeoPositionInterpolatorData>(data, time, name, value, event);
    case NodeType::GeoViewpoint:
        return handle<GeoViewpointData>(data, time, name, value, event);
    case NodeType::NurbsSet:
        return handle<NurbsSetData>(data, time, name, value, event);
    case NodeType::NurbsTrimmedSurface:
        return handle<NurbsTrimmedSurfaceData>(data, time, name, value, event);
    default:
        return false;
    }
}

} // namespace vrml
