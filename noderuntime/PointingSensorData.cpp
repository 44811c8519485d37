/*
 * Turns button presses and pointer rays into the output events of the touch, plane, cylinder and
 * sphere sensors. A press on a drag sensor stores the press point and lets the kind record its
 * starting offset, radius or mode. Each drag step then brings ray and press point into local
 * coordinates, finds the new hit and sends track point and value. Release ends the activity and
 * may keep the value as the next drag's offset. The active state lives in the node's isActive
 * field, not in a member.
 */
#include "noderuntime/PointingSensorData.h"

#include "base/Matrix4D.h"
#include "base/PWorldTime.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "render/EnvironmentNodes.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vrml {

namespace {

// At or below this, a length or direction component counts as zero and is not divided by.
constexpr double kTolerance = 1e-5;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
const qwk::Point3D kYAxis{0.0, 1.0, 0.0};

bool boolOf(const qwk::GenValue* value)
{
    return value && value->getBool();
}

double doubleOf(const qwk::GenValue* value)
{
    return value ? value->getDouble() : 0.0;
}

qwk::Point3D normalized(const qwk::Point3D& p)
{
    qwk::Point3D n;
    n.setNormalized(p);
    return n;
}

// Goes from the node's scope to its world and locale; a missing link ends it silently.
void raiseSensorActivated(PNode* owner)
{
    PScope* scope = owner->scope();
    PWorld* world = scope ? scope->findWorld() : nullptr;
    if (Locale* locale = world ? world->locale() : nullptr)
        locale->setSensorActivated(true);
}

// The ray of a drag in the sensor's local coordinates: its start, its unit
// direction, and the press point.
struct LocalRay {
    qwk::Point3D start;
    qwk::Point3D dir;
    qwk::Point3D press;
};

// Both ends are transformed before they are subtracted, so a translation in the matrix cancels
// out. The direction has unit length, which makes λ a distance in local units.
LocalRay localRay(const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd, const qwk::Point3D& pressPoint,
                  const qwk::Matrix4D& m)
{
    LocalRay ray;
    ray.start = m.transformPoint(rayStart);
    ray.dir = normalized(m.transformPoint(rayEnd) - ray.start);
    ray.press = m.transformPoint(pressPoint);
    return ray;
}

// λ of the ray's meeting with the plane where the given component equals
// the press point's; the distance stays undivided for a ray almost parallel
// to the plane.
double planeLambda(const LocalRay& ray, int axis)
{
    // With the press point at z = 0, a start at z = 10 and a direction z of -0.5, λ is -10 / -0.5
    // = 20.
    const double lambda = ray.press.component(axis) - ray.start.component(axis);
    const double d = ray.dir.component(axis);
    return std::fabs(d) > kTolerance ? lambda / d : lambda;
}

// Equal limits pin the value and a minimum below the maximum clamps it. A minimum above the
// maximum means no limit: 0 and -1 let 7 through unchanged.
double limitComponent(double v, double min, double max)
{
    if (min == max)
        return min;
    if (min < max)
        return std::clamp(v, min, max);
    return v;
}

} // namespace

double limitCylinderAngle(double angle, double minAngle, double maxAngle)
{
    // Written as a negation so that a NaN limit, like a minimum above the maximum, returns the
    // angle unchanged.
    if (!(minAngle <= maxAngle))
        return angle;
    double a = angle;
    // Up by whole turns while below the minimum and a turn still fits under
    // the maximum; then down while a turn still stays above the minimum.
    if (a < minAngle) {
        // With limits 0 and 7, an angle of -1 needs ceil(1 / 6.283) = 1 turn and floor(8 / 6.283)
        // = 1 fits, which gives 5.283.
        const double turns =
            std::min(std::ceil((minAngle - a) / kTwoPi), std::floor((maxAngle - a) / kTwoPi));
        if (turns > 0.0)
            a += turns * kTwoPi;
    }
    if (a > minAngle) {
        const double turns = std::floor((a - minAngle) / kTwoPi);
        if (turns > 0.0)
            a -= turns * kTwoPi;
    }
    // An angle that no whole turn brings into range ends at a limit: with 0 and 1, -1 becomes 0
    // and 5 becomes 1.
    return std::min(std::max(a, minAngle), maxAngle);
}

// Each field is held twice: the value pointer reads the current state, the field pointer sends a
// change.
PointingSensorFields::PointingSensorFields(PNode* owner)
    : enabledValue_(cacheValue(owner, L"enabled")), isActiveValue_(cacheValue(owner, L"isActive")),
      isOverValue_(cacheValue(owner, L"isOver")), enabled_(cacheField(owner, L"enabled")),
      isActive_(cacheField(owner, L"isActive")), isOver_(cacheField(owner, L"isOver"))
{
}

bool PointingSensorFields::enabled() const
{
    return boolOf(enabledValue_);
}

bool PointingSensorFields::isActive() const
{
    return boolOf(isActiveValue_);
}

bool PointingSensorFields::isOver() const
{
    return boolOf(isOverValue_);
}

// A sensor reacts only while the locale of its world runs and its enabled field is true; a node
// without a world is refused.
bool PointingSensorFields::accepts(PNode* owner) const
{
    PScope* scope = owner->scope();
    PWorld* world = scope ? scope->findWorld() : nullptr;
    Locale* locale = world ? world->locale() : nullptr;
    return locale && locale->isRunning() && enabled();
}

void PointingSensorFields::sendActive(bool v) const
{
    if (isActive_)
        isActive_->setBool(v);
}

void PointingSensorFields::sendOverChange(bool over) const
{
    // Compared with the field's present value, so repeated moves with the same answer send
    // nothing.
    if (over != isOver() && isOver_)
        isOver_->setBool(over);
}

void PointingSensorFields::processEvent(PNode* owner, const std::wstring& eventName,
                                        const qwk::GenValue& value, FieldEvent* fieldEvent) const
{
    // The affixes are stripped for the comparison only; the default assignment gets the event name
    // as it came.
    const std::wstring name = qwk::stripEventAffixes(eventName);
    if (name != L"enabled") {
        owner->setFieldFromEvent(eventName, value, fieldEvent);
        return;
    }
    // Disabling ends a running activity first, so isActive turns false before enabled does.
    if (isActive() && !value.getBool())
        sendActive(false);
    if (enabled_)
        enabled_->assignValue(value, fieldEvent, false);
}

void PointingSensorFields::updateRenderNode(RenderNode* node) const
{
    // A null node or another kind of render node is left alone.
    auto* sensor = dynamic_cast<RnNonAnchorPointingDeviceSensor*>(node);
    if (!sensor)
        return;
    sensor->timeStamp = qwk::PWorldTime::systemSeconds();
    sensor->enabled = enabled();
    sensor->clearChangeFlags();
}

// --- What the four kinds share ---

X3DPointingSensorData::X3DPointingSensorData(PNode* owner) : NodePrivData(owner), common(owner) {}

void X3DPointingSensorData::processEvent(double, const std::wstring& eventName, const qwk::GenValue& value,
                                         FieldEvent* fieldEvent)
{
    common.processEvent(owner(), eventName, value, fieldEvent);
}

// --- TouchSensor ---

TouchSensorData::TouchSensorData(PNode* owner)
    : X3DPointingSensorData(owner), touchTime_(cacheField(owner, L"touchTime")),
      hitPoint_(cacheField(owner, L"hitPoint"))
{
}

void TouchSensorData::buttonEvent(double time, bool over, bool pressed, const qwk::Point3D& hitPoint,
                                  const qwk::Point3D&, const qwk::Point3D&, const qwk::Matrix4D& m)
{
    if (!common.accepts(owner()))
        return;
    // Read before anything is sent, since sendActive changes the field that the tests below depend
    // on.
    const bool wasActive = common.isActive();
    // A touch counts only if the button is released over the shape while the sensor is active. The
    // time goes out before isActive turns false.
    if (over && !pressed && wasActive && touchTime_)
        touchTime_->setDouble(time);
    common.sendOverChange(over);
    if (pressed != wasActive)
        common.sendActive(pressed);
    if (over && hitPoint_)
        hitPoint_->setVec3(m.transformPoint(hitPoint));
    raiseSensorActivated(owner());
}

void TouchSensorData::pointerMove(double, bool over, const qwk::Point3D&, const qwk::Point3D&,
                                  const qwk::Matrix4D&)
{
    common.sendOverChange(over);
}

// --- What the three drag sensors share ---

X3DDragSensorData::X3DDragSensorData(PNode* owner)
    : X3DPointingSensorData(owner), autoOffsetValue_(cacheValue(owner, L"autoOffset")),
      offset_(cacheField(owner, L"offset")), trackPoint_(cacheField(owner, L"trackPoint"))
{
}

void X3DDragSensorData::buttonEvent(double, bool, bool pressed, const qwk::Point3D& hitPoint,
                                    const qwk::Point3D&, const qwk::Point3D&, const qwk::Matrix4D& m)
{
    if (!common.accepts(owner()))
        return;
    const bool wasActive = common.isActive();
    // Only a change of state acts. A repeated press during a drag would otherwise move the press
    // point, and a release without a press must not store an offset.
    if (pressed && !wasActive) {
        // Kept untransformed; each drag step applies its own matrix to it, so that press point and
        // ray share one coordinate system.
        pressPoint = hitPoint;
        startDrag(hitPoint, m);
    } else if (!pressed && wasActive) {
        common.sendActive(false);
        // The keepOffset methods use offset_ without a check, so this test is their precondition.
        if (boolOf(autoOffsetValue_) && offset_)
            keepOffset();
    }
    raiseSensorActivated(owner());
}

// --- PlaneSensor ---

PlaneSensorData::PlaneSensorData(PNode* owner)
    : X3DDragSensorData(owner), translationValue_(cacheValue(owner, L"translation")),
      offsetValue_(cacheValue(owner, L"offset")), minPositionValue_(cacheValue(owner, L"minPosition")),
      maxPositionValue_(cacheValue(owner, L"maxPosition")), translation_(cacheField(owner, L"translation"))
{
}

void PlaneSensorData::startDrag(const qwk::Point3D&, const qwk::Matrix4D&)
{
    common.sendActive(true);
    // Fixed at the press, so each drag step adds the whole move to one start instead of summing
    // small steps.
    startOffset = offsetValue_ ? offsetValue_->getPoint3D() : qwk::Point3D();
}

void PlaneSensorData::keepOffset()
{
    if (translationValue_)
        offset_->setVec3(translationValue_->getPoint3D());
}

void PlaneSensorData::drag(double, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
                           const qwk::Matrix4D& m)
{
    if (!common.accepts(owner()))
        return;
    const LocalRay ray = localRay(rayStart, rayEnd, pressPoint, m);
    // Component 2 is z, so the drag plane is parallel to the local x-y plane at the depth of the
    // press point.
    const qwk::Point3D hit = ray.start + planeLambda(ray, 2) * ray.dir;
    if (trackPoint_)
        trackPoint_->setVec3(hit);
    // With a start offset of 1, a press at x = 2 and a hit at x = 5, t.x is 1 + (5 - 2) = 4;
    // limits of 0 and 3 cut it to 3. The track point above has already gone out unlimited.
    qwk::Point3D t = startOffset + (hit - ray.press);
    const qwk::Point2D min = minPositionValue_ ? minPositionValue_->getPoint2D() : qwk::Point2D();
    const qwk::Point2D max = maxPositionValue_ ? maxPositionValue_->getPoint2D() : qwk::Point2D();
    t.x = limitComponent(t.x, min.x, max.x);
    t.y = limitComponent(t.y, min.y, max.y);
    if (translation_)
        translation_->setVec3(t);
    common.sendOverChange(over);
}

// --- CylinderSensor ---

CylinderSensorData::CylinderSensorData(PNode* owner)
    : X3DDragSensorData(owner), rotationValue_(cacheValue(owner, L"rotation")),
      offsetValue_(cacheValue(owner, L"offset")), diskAngleValue_(cacheValue(owner, L"diskAngle")),
      minAngleValue_(cacheValue(owner, L"minAngle")), maxAngleValue_(cacheValue(owner, L"maxAngle")),
      rotation_(cacheField(owner, L"rotation"))
{
}

void CylinderSensorData::startDrag(const qwk::Point3D& hitPoint, const qwk::Matrix4D& m)
{
    const qwk::Point3D p = m.transformPoint(hitPoint);
    // The distance of the press point from the y axis is the cylinder's radius for the whole drag.
    radius = std::hypot(p.x, p.z);
    startOffset = doubleOf(offsetValue_);
    // Becomes the cosine of the angle between the y axis and the line to the press point, alike
    // for both ends of the cylinder. At (1, 1, 0) it is 0.707; a diskAngle of 0.262 sets the bound
    // to 0.966, so the side is dragged. At (0.1, 1, 0) it is 0.995, which selects disk mode.
    double e = std::fabs(p.y);
    const double length = p.length();
    if (length > kTolerance)
        e /= length;
    diskMode = e > std::cos(doubleOf(diskAngleValue_));
    common.sendActive(true);
}

void CylinderSensorData::keepOffset()
{
    // The angle alone is enough, because drag turns the axis to the positive y side before it
    // sends the rotation.
    if (rotationValue_)
        offset_->setDouble(rotationValue_->getRotation().angle);
}

void CylinderSensorData::drag(double, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
                              const qwk::Matrix4D& m)
{
    if (!common.accepts(owner()))
        return;
    const LocalRay ray = localRay(rayStart, rayEnd, pressPoint, m);
    const qwk::Point3D& s = ray.start;
    const qwk::Point3D& d = ray.dir;
    qwk::Point3D hit;
    if (diskMode) {
        // Component 1 is y, so the hit lies in the plane through the press point that crosses the
        // axis at a right angle.
        hit = s + planeLambda(ray, 1) * d;
    } else {
        // Without y the cylinder is a circle in the x-z plane, and λ solves a quadratic. From (0,
        // 0, 10) along -z with radius 2, a = 1, b = -20, c = 96 and disc = 16, so λ is 8 or 12 and
        // the hits are at z = 2 and z = -2.
        const qwk::Point3D dFlat(d.x, 0.0, d.z);
        const qwk::Point3D sFlat(s.x, 0.0, s.z);
        const double a = dFlat.dot(dFlat);
        if (std::fabs(a) <= kTolerance)
            return; // along the axis: the ray never meets the cylinder's side
        const double b = 2.0 * dFlat.dot(sFlat);
        const double c = sFlat.dot(sFlat) - radius * radius;
        const double disc = b * b - 4.0 * a * c;
        if (disc < 0.0) {
            // The ray passes beside the cylinder. At -b / (2a) it comes nearest to the axis, and
            // the direction of that point gives the hit, so the drag goes on beyond the edge.
            hit = radius * normalized(s + (-b / (2.0 * a)) * d);
        } else {
            const double root = std::sqrt(disc);
            const qwk::Point3D h1 = s + ((-b - root) / (2.0 * a)) * d;
            const qwk::Point3D h2 = s + ((root - b) / (2.0 * a)) * d;
            const double y1 = h1.y - ray.press.y;
            const double y2 = h2.y - ray.press.y;
            // Takes the crossing whose height is closer to the press point's; a tie goes to the
            // nearer one along the ray.
            hit = y1 * y1 <= y2 * y2 ? h1 : h2;
        }
    }
    if (trackPoint_)
        trackPoint_->setVec3(hit);
    const qwk::Rotation3D start(kYAxis, startOffset);
    // Flattening both points leaves only the turn about y between them.
    const qwk::Point3D u = normalized(qwk::Point3D(ray.press.x, 0.0, ray.press.z));
    const qwk::Point3D v = normalized(qwk::Point3D(hit.x, 0.0, hit.z));
    const qwk::Rotation3D delta(u, v, kYAxis);
    qwk::Rotation3D r = start.multiply(delta);
    // A turn of 1 about -y equals a turn of -1 about +y. The flip comes before the limits, which
    // are measured about +y.
    if (r.axis.y < 0.0) {
        r.axis = -1.0 * r.axis;
        r.angle = -r.angle;
    }
    r.angle = limitCylinderAngle(r.angle, doubleOf(minAngleValue_), doubleOf(maxAngleValue_));
    if (rotation_)
        rotation_->setRotation(r);
    common.sendOverChange(over);
}

// --- SphereSensor ---

SphereSensorData::SphereSensorData(PNode* owner)
    : X3DDragSensorData(owner), rotationValue_(cacheValue(owner, L"rotation")),
      offsetValue_(cacheValue(owner, L"offset")), rotation_(cacheField(owner, L"rotation"))
{
}

void SphereSensorData::startDrag(const qwk::Point3D& hitPoint, const qwk::Matrix4D& m)
{
    // The sphere passes through the press point, around the local origin.
    radius = m.transformPoint(hitPoint).length();
    startRotation = offsetValue_ ? offsetValue_->getRotation() : qwk::Rotation3D();
    common.sendActive(true);
}

void SphereSensorData::keepOffset()
{
    if (rotationValue_)
        offset_->setRotation(rotationValue_->getRotation());
}

void SphereSensorData::drag(double, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
                            const qwk::Matrix4D& m)
{
    if (!common.accepts(owner()))
        return;
    const LocalRay ray = localRay(rayStart, rayEnd, pressPoint, m);
    const qwk::Point3D& s = ray.start;
    const qwk::Point3D& d = ray.dir;
    // The same quadratic with all three components. From (0, 0, 5) along -z with radius 3, b =
    // -10, c = 16 and disc = 36, so the nearer root is (10 - 6) / 2 = 2 and the hit is at z = 3.
    const double a = d.dot(d);
    const double b = 2.0 * d.dot(s);
    const double c = s.dot(s) - radius * radius;
    const double disc = b * b - 4.0 * a * c;
    // The return comes before any output, so track point, rotation and over state keep their last
    // values.
    if (std::fabs(a) <= kTolerance || disc < 0.0)
        return; // the ray misses the sphere
    const qwk::Point3D h = s + ((-b - std::sqrt(disc)) / (2.0 * a)) * d;
    // The hit already lies on the sphere; scaling it to the radius only removes rounding error.
    const qwk::Point3D q = radius * normalized(h);
    if (trackPoint_)
        trackPoint_->setVec3(q);
    qwk::Point3D axis;
    // The axis is perpendicular to both points, so the sphere turns the short way from the press
    // point to the hit.
    axis.setCross(ray.press, q);
    const qwk::Rotation3D delta(ray.press, q, axis);
    // The turn since the press is combined with the rotation stored at the press, not with the one
    // sent last, so steps do not add up twice.
    if (rotation_)
        rotation_->setRotation(startRotation.multiply(delta));
    common.sendOverChange(over);
}

} // namespace vrml
