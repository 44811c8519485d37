/*
 * Watches the viewer against the boxes of proximity and visibility sensors and sends events when
 * the state changes. Each update moves the sensor box into view space, where the viewer sits at
 * the origin, and compares the result with the state remembered from the last update.
 * ProximitySensorData tests whether the box contains the origin and also reports the viewer's
 * pose; VisibilitySensorData tests the box against the view volume and the visibility limit.
 * worldEvent resets that state on a restart and sends the closing events for the other lifecycle
 * changes it recognises.
 */
#include "noderuntime/EnvironmentSensorData.h"

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/PWorldTime.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "docmodel/GenValue.h"
#include "geometry/PathMatrix.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/WorldLifecycle.h"
#include "runtime/FullPScope.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "view3d/G3dUserNav.h"
#include "view3d/UserNav.h"

#include <cmath>

namespace vrml {

namespace {

// Serves both as the smallest coordinate change worth sending and as the bound below which a
// visibility limit counts as zero.
constexpr double kTolerance = 1e-5;

// Any missing link from the node to the layer list ends in null, so callers need just one test.
PLayer* activeLayerOf(const PNode* node)
{
    PScope* scope = node ? node->scope() : nullptr;
    PWorld* world = scope ? scope->findWorld() : nullptr;
    FullPScope* top = world ? world->topScope() : nullptr;
    return top ? top->layers().active() : nullptr;
}

// Any component apart by the tolerance or more; a missing field counts as changed.
bool pointChanged(const PField* field, const qwk::Point3D& p)
{
    // A null field gives false, so callers may write through the pointer whenever the result is
    // true.
    if (!field)
        return false;
    const qwk::Point3D old = field->value().getPoint3D();
    return std::fabs(old.x - p.x) >= kTolerance || std::fabs(old.y - p.y) >= kTolerance ||
           std::fabs(old.z - p.z) >= kTolerance;
}

// Output fields may be null; the event is then dropped.
void sendBool(PField* field, bool v)
{
    if (field)
        field->setBool(v);
}

void sendTime(PField* field, double t)
{
    if (field)
        field->setDouble(t);
}

} // namespace

// Size (2, 4, 6) around centre (1, 0, 0) gives the corners (2, 2, 3) and (0, -2, -3) before the
// transform. When the result is false, the output box has not been touched.
bool sensorBoxInView(const qwk::GenValue* enabled, const qwk::GenValue* size, const qwk::GenValue* center,
                     const qwk::Matrix4D& localToView, qwk::DBoundingBox& out)
{
    if (!enabled || !enabled->getBool() || !size)
        return false;
    const qwk::Point3D s = size->getPoint3D();
    const qwk::Point3D h{0.5 * s.x, 0.5 * s.y, 0.5 * s.z};
    // Written as a negated test so that NaN sizes are rejected along with zero and negative ones.
    if (!(h.x > 0.0 && h.y > 0.0 && h.z > 0.0))
        return false;
    const qwk::Point3D c = center ? center->getPoint3D() : qwk::Point3D{};
    out.reset();
    out.extend({c.x + h.x, c.y + h.y, c.z + h.z});
    out.extend({c.x - h.x, c.y - h.y, c.z - h.z});
    out.transform(localToView);
    return true;
}

ProximitySensorData::ProximitySensorData(PNode* owner)
    : NodePrivData(owner), enabledValue_(cacheValue(owner, L"enabled")),
      sizeValue_(cacheValue(owner, L"size")), centerValue_(cacheValue(owner, L"center")),
      isActive_(cacheField(owner, L"isActive")), enterTime_(cacheField(owner, L"enterTime")),
      exitTime_(cacheField(owner, L"exitTime")), position_(cacheField(owner, L"position")),
      orientation_(cacheField(owner, L"orientation")),
      centerOfRotation_(cacheField(owner, L"centerOfRotation"))
{
    attachToWorldLifecycle(owner);
}

// A disabled sensor returns before any state changes, so firstCheck stays pending until an update
// gets as far as the box test. One time stamp is taken for whichever event this update sends.
void ProximitySensorData::update(const qwk::Matrix4D& userNav, const qwk::Matrix4D& path)
{
    qwk::UserNavPathMatrix frame(userNav, path);
    qwk::DBoundingBox box;
    if (!sensorBoxInView(enabledValue_, sizeValue_, centerValue_, frame.localToViewMatrix(), box))
        return;
    const double now = qwk::PWorldTime::now();
    const bool in = box.contains({0.0, 0.0, 0.0});
    const bool wasInside = inside;
    if (in && (!wasInside || firstCheck)) {
        sendBool(isActive_, true);
        sendTime(enterTime_, now);
        inside = true;
    } else if (wasInside && !in) {
        sendBool(isActive_, false);
        sendTime(exitTime_, now);
        inside = false;
    }
    firstCheck = false;
    // The update in which the viewer leaves still passes this test, so the pose just outside the
    // box is sent once after exitTime.
    if (!wasInside && !in)
        return;
    sendPose(userNav, path);
    sendCenterOfRotation();
}

// Compares with the value held by the output field itself, so a viewer at rest causes no repeated
// events.
void ProximitySensorData::sendPose(const qwk::Matrix4D& userNav, const qwk::Matrix4D& path)
{
    qwk::UserNavPathMatrix frame(userNav, path);
    const qwk::Point3D p = frame.viewToLocal({0.0, 0.0, 0.0});
    if (pointChanged(position_, p))
        position_->setVec3(p);
    const qwk::Rotation3D o = frame.viewerOrientation();
    if (orientation_ && !o.nearlyEquals(orientation_->value().getRotation()))
        orientation_->setRotation(o);
}

// Sent only while the navigation has a state and offers the PrevLookAt mode; otherwise the field
// keeps its last value.
void ProximitySensorData::sendCenterOfRotation()
{
    PLayer* layer = activeLayerOf(owner());
    if (!layer)
        return;
    UserNav& nav = layer->userNav();
    if (!nav.state() || !nav.hasNavMode(L"PrevLookAt"))
        return;
    const qwk::Point3D c = nav.state()->getCenterOfRotation();
    if (pointChanged(centerOfRotation_, c))
        centerOfRotation_->setVec3(c);
}

// A restart clears the state silently, and the next update reports an entry if the viewer is in
// the box. Other recognised events close an open visit, provided that the sensor is enabled.
void ProximitySensorData::worldEvent(const qwk::GenAttrEvent& event)
{
    const WorldLifecycle what = classifyWorldEvent(event);
    if (what == WorldLifecycle::kNone || !worldIsRunning(owner()))
        return;
    if (what == WorldLifecycle::kRestart) {
        firstCheck = true;
        inside = false;
        return;
    }
    if (!enabledValue_ || !enabledValue_->getBool() || !inside)
        return;
    sendBool(isActive_, false);
    sendTime(exitTime_, qwk::PWorldTime::now());
    // Cleared so that a second closing event does not send another exit.
    inside = false;
    // The last pose goes out again so that listeners see where the viewer left.
    if (position_)
        position_->setVec3(position_->value().getPoint3D());
    if (orientation_)
        orientation_->setRotation(orientation_->value().getRotation());
}

VisibilitySensorData::VisibilitySensorData(PNode* owner)
    : NodePrivData(owner), enabledValue_(cacheValue(owner, L"enabled")),
      sizeValue_(cacheValue(owner, L"size")), centerValue_(cacheValue(owner, L"center")),
      isActive_(cacheField(owner, L"isActive")), enterTime_(cacheField(owner, L"enterTime")),
      exitTime_(cacheField(owner, L"exitTime"))
{
    attachToWorldLifecycle(owner);
}

// Returns 0 when no layer, no bound NavigationInfo or no such field is found; update reads that as
// no limit.
double VisibilitySensorData::visibilityLimit() const
{
    PLayer* layer = activeLayerOf(owner());
    PNode* info = layer ? layer->boundNavigationInfo() : nullptr;
    PField* limit = info ? info->getField(L"visibilityLimit") : nullptr;
    return limit ? limit->value().getDouble() : 0.0;
}

void VisibilitySensorData::update(const qwk::ViewBox& volume, const qwk::Matrix4D& userNav,
                                  const qwk::Matrix4D& path)
{
    qwk::UserNavPathMatrix frame(userNav, path);
    qwk::DBoundingBox box;
    if (!sensorBoxInView(enabledValue_, sizeValue_, centerValue_, frame.localToViewMatrix(), box))
        return;
    qwk::ViewBox view;
    view.copy(volume);
    // Every result other than -1 counts as visible, so the box need not lie wholly in the volume.
    bool vis = view.classifyBox(box) != -1;
    if (vis) {
        // The view direction is -z. With limit 100, a box from z = -120 to -80 fails since -120 <
        // -100, while one from -90 to -80 passes.
        const double limit = visibilityLimit();
        // The whole box must lie nearer than the limit along the view direction.
        if (std::fabs(limit) > kTolerance)
            vis = box.min.z >= -limit;
    }
    // After a restart, firstCheck makes a box that is still visible send isActive and enterTime
    // again although the state has not changed.
    if (vis && (!visible || firstCheck)) {
        sendBool(isActive_, true);
        sendTime(enterTime_, qwk::PWorldTime::now());
        visible = true;
    } else if (visible && !vis) {
        sendBool(isActive_, false);
        sendTime(exitTime_, qwk::PWorldTime::now());
        visible = false;
    }
    firstCheck = false;
}

void VisibilitySensorData::worldEvent(const qwk::GenAttrEvent& event)
{
    const WorldLifecycle what = classifyWorldEvent(event);
    if (what == WorldLifecycle::kNone || !worldIsRunning(owner()))
        return;
    // The visible flag is kept here, unlike inside in the proximity sensor. If the box is out of
    // view at the next update, that update sends the exit.
    if (what == WorldLifecycle::kRestart) {
        firstCheck = true;
        return;
    }
    if (!enabledValue_ || !enabledValue_->getBool() || !visible)
        return;
    sendBool(isActive_, false);
    sendTime(exitTime_, qwk::PWorldTime::now());
    // The next update that finds the box in view therefore counts as a new entry.
    visible = false;
}

} // namespace vrml
