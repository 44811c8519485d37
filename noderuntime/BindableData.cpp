/*
 * Handles bind events for the bindable nodes and serves the view data of a viewpoint. The node
 * classes cache pointers to their fields when constructed and pass incoming events to
 * processBindEvent, which finds the active layer through the owner's scope and world. A new
 * binding first releases the node bound before it, then writes the owner's outputs, then tells the
 * layer's BindMan. Writing an output may run routes, so the BindMan is fetched anew after such
 * writes. The viewpoint accessors read the cached values on each call and fall back to fixed
 * defaults where a value is null.
 */
#include "noderuntime/BindableData.h"

#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/BindMan.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"

#include <numbers>

namespace vrml {

namespace {

// Callers must expect null, which stands for no bound node of this kind.
PNode* boundNodeOf(const BindMan& bindings, BindKind kind)
{
    switch (kind) {
    case BindKind::NavigationInfo:
        return bindings.boundNavigationInfo();
    case BindKind::Viewpoint:
        return bindings.boundViewpoint();
    case BindKind::Background:
        return bindings.boundBackground();
    case BindKind::Fog:
        return bindings.boundFog();
    }
    return nullptr;
}

// A world without a locale counts as not being in preview mode.
bool isPreview(const PWorld* world)
{
    return world->locale() && world->locale()->isPreviewMode();
}

// Whether the bound node is the owner itself, or an instance whose body's
// first node is the owner.
bool isSameNode(PNode* bound, PNode* owner)
{
    // The bound node must not be null: it is dereferenced as soon as the direct comparison fails.
    if (bound == owner)
        return true;
    NodePrivData* data = bound->getPrivData();
    return data && data->owner() == owner;
}

} // namespace

BindFields::BindFields(PNode* owner)
    : bind(cacheField(owner, L"bind")), isBound(cacheField(owner, L"isBound")),
      bindTime(cacheField(owner, L"bindTime"))
{
}

// With A bound, set_bind TRUE sent to B runs in this order: A's bind and isBound go FALSE, the
// BindMan releases A, B's bind and isBound go TRUE, B's bindTime takes the event time, and the
// BindMan binds B. With FALSE, only B's two flags and its own entry in the BindMan are touched.
void processBindEvent(PNode* owner, const BindFields& fields, BindKind kind, double time,
                      const std::wstring& name, const qwk::GenValue& value, FieldEvent* event)
{
    if (!owner)
        return;
    if (qwk::stripEventAffixes(name) != L"bind") {
        owner->setFieldFromEvent(name, value, event);
        return;
    }
    const bool bind = value.getBool();
    PWorld* world = owner->scope() ? owner->scope()->findWorld() : nullptr;
    PLayer* layer = world && world->topScope() ? world->topScope()->layers().active() : nullptr;
    // Without an active layer there is nothing to bind into: nothing is
    // written, so no output claims a binding that did not happen.
    if (!layer)
        return;
    BindMan* bindings = layer->bindMan();
    if (bind && bindings) {
        PNode* old = boundNodeOf(*bindings, kind);
        // Binding the node that is already bound skips the release, so its listeners get no FALSE
        // ahead of the TRUE.
        if (old && !isSameNode(old, owner)) {
            if (const BindFields* oldFields = bindFieldsOf(old->getPrivData())) {
                if (oldFields->bind)
                    oldFields->bind->setBool(false);
                if (oldFields->isBound)
                    oldFields->isBound->setBool(false);
            }
            // The outputs above may run routes that change the layer.
            if (BindMan* again = layer->bindMan())
                again->setBind(old, false, isPreview(world));
        }
    }
    if (fields.bind)
        fields.bind->setBool(bind);
    if (fields.isBound)
        fields.isBound->setBool(bind);
    // Unbinding leaves bindTime alone, so it keeps the time of the last binding.
    if (bind && fields.bindTime)
        fields.bindTime->setDouble(time);
    if (BindMan* again = layer->bindMan())
        again->setBind(owner, bind, isPreview(world));
}

// Two casts are needed because NavigationInfoData derives from NodePrivData directly and holds its
// own BindFields. Null data fails both casts and gives null.
const BindFields* bindFieldsOf(const NodePrivData* data)
{
    if (auto* bindable = dynamic_cast<const X3DBindableData*>(data))
        return &bindable->bindFields();
    if (auto* info = dynamic_cast<const NavigationInfoData*>(data))
        return &info->bindFields();
    return nullptr;
}

NavigationInfoData::NavigationInfoData(PNode* owner)
    : NodePrivData(owner), bindFields_(owner), avatarSize_(cacheValue(owner, L"avatarSize")),
      headlight_(cacheValue(owner, L"headlight")), speed_(cacheValue(owner, L"speed")),
      type_(cacheValue(owner, L"type")), visibilityLimit_(cacheValue(owner, L"visibilityLimit"))
{
}

// The shared handler runs first because it stores a new headlight value in the field; only then
// may the navigation be told to follow it.
void NavigationInfoData::processEvent(double time, const std::wstring& name, const qwk::GenValue& value,
                                      FieldEvent* event)
{
    processBindEvent(owner(), bindFields_, BindKind::NavigationInfo, time, name, value, event);
    if (qwk::stripEventAffixes(name) != L"headlight" || !owner() || !owner()->scope())
        return;
    // The bound NavigationInfo of a running scene switches the headlight.
    PWorld* world = owner()->scope()->findWorld();
    PLayer* layer = world && world->topScope() ? world->topScope()->layers().active() : nullptr;
    PNode* bound = layer ? layer->boundNavigationInfo() : nullptr;
    if (bound && isSameNode(bound, owner()) && isPreview(world))
        layer->userNav().followNavigationInfoHeadlight();
}

// Negating the angle inverts the rotation, and negating the position inverts the translation. With
// the position (0, 0, 10) and a zero angle, the world point (0, 0, 10) lands on the origin and the
// world origin on (0, 0, -10).
qwk::Matrix4D X3DViewpointData::getViewMatrix() const
{
    qwk::Rotation3D orientation = getOrientation();
    orientation.angle = -orientation.angle;
    const qwk::Point3D position = getPosition();
    qwk::Matrix4D rotation;
    rotation.setRotation(orientation);
    qwk::Matrix4D translation;
    translation.setTranslation(qwk::Point3D(-position.x, -position.y, -position.z));
    qwk::Matrix4D view;
    view.setProduct(rotation, translation);
    return view;
}

ViewpointData::ViewpointData(PNode* owner)
    : X3DViewpointData(owner), fieldOfView_(cacheValue(owner, L"fieldOfView")),
      orientation_(cacheValue(owner, L"orientation")), position_(cacheValue(owner, L"position")),
      centerOfRotation_(cacheValue(owner, L"centerOfRotation")),
      description_(cacheValue(owner, L"description"))
{
}

void ViewpointData::processEvent(double time, const std::wstring& name, const qwk::GenValue& value,
                                 FieldEvent* event)
{
    processBindEvent(owner(), bindFields(), BindKind::Viewpoint, time, name, value, event);
}

// The angle is in radians; the fallback of pi / 4 is 45 degrees.
double ViewpointData::getFieldOfView() const
{
    return fieldOfView_ ? fieldOfView_->getDouble() : std::numbers::pi / 4;
}

qwk::Rotation3D ViewpointData::getOrientation() const
{
    return orientation_ ? orientation_->getRotation() : qwk::Rotation3D();
}

qwk::Point3D ViewpointData::getPosition() const
{
    return position_ ? position_->getPoint3D() : qwk::Point3D(0, 0, 10);
}

qwk::Point3D ViewpointData::getCenterOfRotation() const
{
    return centerOfRotation_ ? centerOfRotation_->getPoint3D() : qwk::Point3D();
}

std::wstring ViewpointData::getDescription() const
{
    return description_ ? description_->getString() : std::wstring();
}

} // namespace vrml
