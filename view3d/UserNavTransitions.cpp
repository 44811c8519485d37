// Animated transitions of the viewer: keyframes played over the world clock,
// the viewpoint and circular tours built on them, and straighten-up.
#include "view3d/UserNav.h"

#include "base/BoundingBox.h"
#include "base/PWorldTime.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "runtime/BindMan.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "runtime/PNodePath.h"
#include "view3d/G3dUserNav.h"
#include "view3d/SceneBox.h"

#include <cmath>

namespace vrml {

namespace {

constexpr double kTourFlight = 5.0;
// Start-to-start spacing of the tour's flights: 6 s less the 5 s flight leaves a rest of 1 s at
// each viewpoint.
constexpr double kTourStride = 6.0;
// The angle step is pi/15, or 12 degrees, so keyframe 0 stands at 0 and keyframe 30 at 360
// degrees: 31 are needed to close the circle.
constexpr int kCircleKeyframes = 31;
constexpr double kCircleKeyframeLength = 0.5;
// Single-precision values of the circle, widened.
constexpr double kCirclePi = static_cast<double>(3.1415925f);
constexpr double kCircleStep = static_cast<double>(1.0f / 15.0f);
constexpr double kCircleFieldOfView = static_cast<double>(0.785f);
// Keeps the divisor in the tilt of the circular tour above zero when the scene box has no extent.
constexpr double kMinCircleRadius = static_cast<double>(0.01f);
constexpr double kStraightenPitchLimit = 0.4;

} // namespace

void UserNav::pushKeyframe(const qwk::Point3D& position, const qwk::Rotation3D& orientation,
                           double fieldOfView, double startTime, double endTime,
                           const std::wstring& description)
{
    keyframes.push(position, orientation, fieldOfView, qwk::Point3D(), startTime, endTime, description);
}

UserNav::KeyPose UserNav::currentPose() const
{
    KeyPose pose;
    if (!state_)
        return pose;
    pose.position = state_->getPosition();
    pose.orientation = getOrientation();
    pose.fieldOfView = state_->getFieldOfView();
    pose.center = state_->getCenterOfRotation();
    return pose;
}

// The queue must not be empty; both callers check this first. The pop overwrites the end pose,
// both times and the description, so whatever still needs the old ones must read them before.
void UserNav::takeNextKeyframe()
{
    keyframes.pop(transitionEnd_.position, transitionEnd_.orientation, transitionEnd_.fieldOfView,
                  transitionEnd_.center, transitionStartTime_, transitionEndTime_, keyframeDescription_);
}

void UserNav::showReached(const std::wstring& description)
{
    if (!layer_)
        return;
    // A keyframe carries a description but no place in the viewpoint list, hence the index of -1.
    layer_->boundViewpointDescription = description;
    layer_->boundViewpointIndex = -1;
}

void UserNav::beginNextKeyframe()
{
    if (!state_)
        return;
    // The flight starts from where the viewer is now, so callers must have set the pose before
    // they get here.
    transitionStart_ = currentPose();
    keyframeDescription_.clear();
    if (keyframes.isEmpty()) {
        state_->transitionRunning = false;
        return;
    }
    takeNextKeyframe();
    state_->transitionRunning = true;
}

bool UserNav::stepTransition()
{
    if (!state_ || !state_->transitionRunning)
        return false;
    const double now = qwk::PWorldTime::now();
    // Holds the pose until the keyframe's start, which produces the rest between tour flights:
    // after a flight from 0 to 5 s, the next one, from 6 to 11 s, moves nothing before 6.
    if (now < transitionStartTime_)
        return false;
    qwk::Rotation3D orientation;
    // The end pose is copied rather than interpolated, so the viewer lands on it exactly however
    // late the tick comes.
    if (now >= transitionEndTime_) {
        state_->setPosition(transitionEnd_.position);
        orientation = transitionEnd_.orientation;
        state_->setFieldOfView(transitionEnd_.fieldOfView);
        state_->setCenterOfRotation(transitionEnd_.center);
        showReached(keyframeDescription_);
    } else {
        double length = transitionEndTime_ - transitionStartTime_;
        if (length <= 0.0)
            length = 1.0;
        // The weight of the end pose is a and that of the start pose is b: for a flight from 6 to
        // 11 s, a tick at 8.5 s gives 0.5 for both.
        const float a = static_cast<float>((now - transitionStartTime_) / length);
        const float b = 1.0f - a;
        state_->setPosition(transitionEnd_.position * a + transitionStart_.position * b);
        orientation = transitionStart_.orientation.slerp(transitionEnd_.orientation, a);
        state_->setFieldOfView(b * transitionStart_.fieldOfView + a * transitionEnd_.fieldOfView);
        if (!transitionStart_.center.nearlyEquals(transitionEnd_.center))
            state_->setCenterOfRotation(transitionEnd_.center * a + transitionStart_.center * b);
    }
    qwk::Point3D right(1, 0, 0);
    qwk::Point3D up(0, 1, 0);
    qwk::Point3D zAxis(0, 0, 1);
    orientation.rotatePoint(right);
    orientation.rotatePoint(up);
    orientation.rotatePoint(zAxis);
    state_->setRight(right);
    state_->setUp(up);
    state_->setZAxis(zAxis);
    if (now >= transitionEndTime_) {
        // A late tick skips every keyframe that has already ended; the next
        // one flies from the pose just reached.
        transitionStart_ = currentPose();
        showReached(keyframeDescription_);
        // With half-second keyframes, a tick at 1.2 s finishes the one ending at 0.5, drops the
        // one ending at 1.0 and stops at the one ending at 1.5, which the next tick then flies
        // towards.
        while (!keyframes.isEmpty() && now >= transitionEndTime_) {
            showReached(keyframeDescription_);
            takeNextKeyframe();
        }
        // Still past the end after the loop means the queue is empty, so the transition is over.
        if (now >= transitionEndTime_) {
            state_->transitionRunning = false;
            showReached(keyframeDescription_);
        }
    }
    // The matrices follow the pose without stepping the transition again.
    const bool running = state_->transitionRunning;
    state_->transitionRunning = false;
    updateViewerMatrix();
    state_->transitionRunning = running;
    return true;
}

std::wstring UserNav::getViewpointDescription() const
{
    if (!state_ || state_->transitionRunning || !layer_ || !layer_->bindMan())
        return std::wstring();
    const PNode* bound = layer_->bindMan()->boundViewpoint();
    return bound ? bound->defName() : std::wstring();
}

void UserNav::startViewpointTour()
{
    if (!state_ || !layer_ || state_->transitionRunning)
        return;
    BindMan* bindings = layer_->bindMan();
    const int count = layer_->viewpointCount();
    if (!bindings || count < 2)
        return;
    bindings->bindFirstViewpoint();
    goToBoundViewpoint();
    // Keyframe times are absolute on this clock, so the reset has to come before the first time is
    // read.
    qwk::PWorldTime::reset();
    double t = qwk::PWorldTime::now();
    for (int step = 1; step <= count; ++step) {
        // Viewpoints 1 to n - 1, then back to the first.
        PNodePath path;
        // The modulo closes the round: three viewpoints are visited as 1, 2, 0.
        PNode* node = bindings->viewpointAt(step % count, &path);
        qwk::Point3D position;
        qwk::Rotation3D orientation;
        double fieldOfView = 0.0;
        getTourViewpointPose(node, &path, position, orientation, fieldOfView);
        pushKeyframe(position, orientation, fieldOfView, t, t + kTourFlight, viewpointDescription(node));
        t += kTourStride;
    }
    beginNextKeyframe();
}

void UserNav::startCircularTour()
{
    if (!state_ || state_->transitionRunning)
        return;
    qwk::DBoundingBox box;
    box.reset();
    if (layer_)
        layer_->boundingBox(box);
    qwk::Point3D center;
    double halfDiagonal = 0.0;
    sceneBoxFraming(box, center, halfDiagonal);
    double radius = 4.0 * halfDiagonal;
    if (radius < kMinCircleRadius)
        radius = kMinCircleRadius;
    qwk::PWorldTime::reset();
    double t = qwk::PWorldTime::now();
    const double height = state_->getPosition().y;
    // A negative angle about X tips the view down for a viewer at a positive height: height 10 and
    // radius 20 give atan(0.25), about 0.245 rad or 14 degrees.
    const qwk::Rotation3D tilt(qwk::Point3D(1, 0, 0), -std::atan(height / (2.0 * radius)));
    for (int i = 0; i < kCircleKeyframes; ++i) {
        const double angle = i * kCirclePi * kCircleStep;
        const qwk::Point3D position(center.x + radius * std::sin(angle), height,
                                    center.z + radius * std::cos(angle));
        // The yaw uses the angle that places the viewer, so its Z axis points away from the centre
        // and it looks inwards all the way round.
        const qwk::Rotation3D yaw(qwk::Point3D(0, 1, 0), angle);
        pushKeyframe(position, yaw.multiply(tilt), kCircleFieldOfView, t, t + kCircleKeyframeLength,
                     std::wstring());
        t += kCircleKeyframeLength;
    }
    beginNextKeyframe();
}

void UserNav::straightenUp()
{
    if (!state_)
        return;
    const qwk::Point3D vertical(0, 1, 0);
    const qwk::Rotation3D upright(state_->getUp(), vertical, vertical);
    // Measured before the turn: afterwards up is vertical, and a steep
    // pitch would never bring the viewer level with the centre.
    const bool steep = state_->getUp().angleTo(vertical) > kStraightenPitchLimit;
    qwk::Point3D right = state_->getRight();
    qwk::Point3D up = state_->getUp();
    qwk::Point3D zAxis = state_->zAxis();
    upright.rotatePoint(right);
    upright.rotatePoint(up);
    upright.rotatePoint(zAxis);
    // The offset from the centre is flattened to the horizontal but keeps its full length: an
    // offset of (3, 4, 0) becomes (5, 0, 0).
    if (steep) {
        const qwk::Point3D center = state_->getCenterOfRotation();
        const qwk::Point3D offset = state_->getPosition() - center;
        qwk::Point3D level(offset.x, 0, offset.z);
        level.normalize();
        state_->setPosition(center + level * offset.length());
    }
    state_->setRight(right);
    state_->setUp(up);
    state_->setZAxis(zAxis);
    updateViewerMatrix();
}

} // namespace vrml
