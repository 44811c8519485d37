// The view's pointer interaction with the scene: hover, press, drag and
// release reach the pointing-device sensors and Anchors under the pointer,
// and the event cascade runs at once so routes take effect before the next frame.
#include "base/Matrix4D.h"
#include "base/PWorldTime.h"
#include "base/Points.h"
#include "noderuntime/AnchorData.h"
#include "render/RenderMan.h"
#include "render/RenderNode.h"
#include "runtime/EventMan.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "view3d/View3D.h"
#include "x3dcatalog/NodeTypes.h"

#include <exception>
#include <iostream>

namespace vrml {

// One sensor pick at a window point.
struct SensorPick {
    // The pick runs in the constructor, so each handler makes one pick and uses it for all its
    // events. The normal and texture point are required by the call but dropped afterwards.
    SensorPick(RenderMan& manager, int x, int y)
    {
        qwk::Point3D normal;
        qwk::Point2D texPoint;
        found = manager.pickSensors(x, y, hit, normal, texPoint, paths, ray1, ray2);
    }
    // The number of sensor paths, 0 for none.
    int count() const { return found < 0 ? 0 : found; }

    // These points are passed on with leave events too, even when the pick found no sensor.
    qwk::Point3D hit;
    qwk::Point3D ray1;
    qwk::Point3D ray2;
    RNodePathList paths;
    // -1 when no sensor lies under the point.
    int found = -1;
};

namespace {

// The sensor is the owner of the last render node on the path. A null path, an empty one or a null
// last node gives null, which the senders below treat as nothing to do.
PNode* sensorNodeOf(const RNodePath* path)
{
    if (!path || path->nodes.empty() || !path->nodes.back())
        return nullptr;
    return path->nodes.back()->owner();
}

bool isDragSensor(const PNode* node)
{
    const int type = node ? node->typeId() : 0;
    return type == NodeType::CylinderSensor || type == NodeType::PlaneSensor ||
           type == NodeType::SphereSensor;
}

// The matrix the sensors take: from the layer's coordinates into the sensor's.
qwk::Matrix4D sensorMatrix(const RNodePath& path)
{
    qwk::Matrix4D matrix = path.getMatrix();
    matrix.invert();
    return matrix;
}

// The pointer handlers catch exceptions themselves and report them here, so a failing sensor does
// not throw into the caller of the view.
void reportSensorFailure(const char* operation, const std::exception& failure)
{
    std::cerr << "View3D::" << operation << ": " << failure.what() << '\n';
}

} // namespace

void View3D::clearSensorLists()
{
    pressedSensors_.assign(RNodePathList());
    overSensors_.assign(RNodePathList());
}

void View3D::clearPressedSensors()
{
    pressedSensors_.assign(RNodePathList());
}

// The sensors get no release event here; they are just forgotten, and a full rebuild of the render
// data is requested.
void View3D::dropPressedSensors()
{
    clearPressedSensors();
    requestUpdate();
}

void View3D::sendSensorEvent(const RNodePath* path, double time, bool isOver, bool isActive,
                             const qwk::Point3D& hitPoint, const qwk::Point3D& rayPoint1,
                             const qwk::Point3D& rayPoint2, PWorld* world)
{
    PNode* node = sensorNodeOf(path);
    if (!node)
        return;
    // Anchors are handled before the enabled test and always return here, so they never receive
    // pointerSensorEvent, even when their private data is not an AnchorData.
    if (node->typeId() == NodeType::Anchor) {
        if (auto* anchor = dynamic_cast<AnchorData*>(node->getPrivData()))
            anchor->activate(isOver, isActive, world);
        return;
    }
    // The matrix is computed for each event from the path, so a sensor that moved since the last
    // event gets coordinates for its present place.
    if (node->isPointingSensorEnabled())
        node->pointerSensorEvent(time, isOver, isActive, hitPoint, rayPoint1, rayPoint2, sensorMatrix(*path));
}

void View3D::sendSensorDrag(const RNodePath* path, double time, bool isOver, const qwk::Point3D& rayNear,
                            const qwk::Point3D& rayFar, PWorld*)
{
    PNode* node = sensorNodeOf(path);
    // There is no Anchor branch as in sendSensorEvent: a drag does not call activate.
    if (node && node->isPointingSensorEnabled())
        node->pointerSensorMove(time, isOver, rayNear, rayFar, sensorMatrix(*path));
}

// Processes the pending events at once and returns the world's changed flag. Without a world the
// result is false; without an event manager the flag is still returned.
bool View3D::runSensorCascade(double time)
{
    PWorld* world = locale_ ? locale_->currentWorld() : nullptr;
    if (!world)
        return false;
    if (EventMan* events = world->eventMan())
        events->processEvents(time, world);
    return world->changed;
}

void View3D::leaveOverSensors(double time, const SensorPick& pick, PWorld* world)
{
    for (int i = 0; i < overSensors_.count(); ++i)
        sendSensorEvent(overSensors_.get(i), time, false, false, pick.hit, pick.ray1, pick.ray2, world);
    // Emptied after the events are sent, so the same sensors are not told again on the next move
    // over empty space.
    overSensors_.assign(RNodePathList());
}

// True can only come from the missed-release branch, which runs the cascade; plain hovering
// returns false even though events were sent. The count is set as soon as the pick is done.
bool View3D::sensorMove(int x, int y, int& count)
{
    try {
        PWorld* world = locale_ ? locale_->currentWorld() : nullptr;
        const double time = qwk::PWorldTime::now();
        const SensorPick pick(*renderMan_, x, y);
        count = pick.count();
        if (pick.found < 0) {
            leaveOverSensors(time, pick, world);
            return false;
        }
        if (hasPressedSensors()) {
            // A release was missed: the pressed sensors let go now.
            for (int i = 0; i < pressedSensors_.count(); ++i) {
                const RNodePath* path = pressedSensors_.get(i);
                // Active is false for every pressed sensor, while over depends on whether its path
                // is still among the picked ones.
                sendSensorEvent(path, time, pick.paths.containsEqual(path), false, pick.hit, pick.ray1,
                                pick.ray2, world);
            }
            clearPressedSensors();
            return runSensorCascade(time);
        }
        // Only sensors that dropped out of the pick are told to leave. If A and B were under the
        // pointer and now B and C are, A gets the leave event here, and the loop further down
        // sends over to B and C, so B hears it again.
        for (int i = 0; i < overSensors_.count(); ++i) {
            const RNodePath* path = overSensors_.get(i);
            if (!pick.paths.containsEqual(path))
                sendSensorEvent(path, time, false, false, pick.hit, pick.ray1, pick.ray2, world);
        }
        overSensors_.assign(pick.paths);
        // Delivered by the world's next step.
        for (int i = 0; i < overSensors_.count(); ++i)
            sendSensorEvent(overSensors_.get(i), time, true, false, pick.hit, pick.ray1, pick.ray2, world);
        return false;
    } catch (const std::exception& failure) {
        reportSensorFailure("sensorMove", failure);
        // Both lists are dropped after a failure, so the next move does not start from paths that
        // may have caused it.
        clearSensorLists();
        return false;
    }
}

bool View3D::sensorPress(int x, int y, int& count)
{
    try {
        PWorld* world = locale_ ? locale_->currentWorld() : nullptr;
        const double time = qwk::PWorldTime::now();
        const SensorPick pick(*renderMan_, x, y);
        count = pick.count();
        if (pick.found < 0) {
            leaveOverSensors(time, pick, world);
            return false;
        }
        // A press while sensors are already held sends them another active event and keeps the
        // held set; newly picked sensors are not added.
        if (hasPressedSensors()) {
            for (int i = 0; i < pressedSensors_.count(); ++i) {
                const RNodePath* path = pressedSensors_.get(i);
                sendSensorEvent(path, time, pick.paths.containsEqual(path), true, pick.hit, pick.ray1,
                                pick.ray2, world);
            }
            return runSensorCascade(time);
        }
        for (int i = 0; i < overSensors_.count(); ++i) {
            const RNodePath* path = overSensors_.get(i);
            if (!pick.paths.containsEqual(path))
                sendSensorEvent(path, time, false, false, pick.hit, pick.ray1, pick.ray2, world);
        }
        // The hover list is emptied as well as the pressed one. From here until the release the
        // sensors are tracked as pressed, and a later move fills the hover list again.
        clearSensorLists();
        // Of the drag sensors only the innermost one of the pick follows the pointer.
        bool dragSensorTaken = false;
        // For a pick of plane sensor, touch sensor, sphere sensor in that order, the first two are
        // added and the sphere sensor is skipped. Sensors that are not drag sensors are all kept.
        for (int i = 0; i < pick.paths.count(); ++i) {
            const RNodePath* path = pick.paths.get(i);
            if (isDragSensor(sensorNodeOf(path))) {
                if (dragSensorTaken)
                    continue;
                dragSensorTaken = true;
            }
            pressedSensors_.add(path->nodes);
        }
        // Events go out only once the pressed list is complete, in the order of the pick.
        for (int i = 0; i < pressedSensors_.count(); ++i)
            sendSensorEvent(pressedSensors_.get(i), time, true, true, pick.hit, pick.ray1, pick.ray2, world);
        // If nothing was pressed, the cascade is skipped and the result is false, whatever the
        // world's changed flag says.
        return hasPressedSensors() && runSensorCascade(time);
    } catch (const std::exception& failure) {
        reportSensorFailure("sensorPress", failure);
        return false;
    }
}

// The count parameter is unnamed and stays as the caller set it, because no general pick is made
// here.
bool View3D::sensorDrag(int x, int y, int&)
{
    try {
        PWorld* world = locale_ ? locale_->currentWorld() : nullptr;
        FullPScope* top = world ? world->topScope() : nullptr;
        if (!top || !top->renderScene())
            return false;
        const double time = qwk::PWorldTime::now();
        qwk::Point3D rayNear, rayFar;
        // Called for its two output points; without an active layer record it leaves them as
        // constructed.
        screenToRay(x, y, rayNear, rayFar);
        for (int i = 0; i < pressedSensors_.count(); ++i) {
            const RNodePath* path = pressedSensors_.get(i);
            // Only the pressed path itself is tested. The drag event is sent whether or not the
            // pointer is still over the sensor, so a drag continues outside its geometry.
            const bool over = renderMan_->pickPath(x, y, *path);
            sendSensorDrag(path, time, over, rayNear, rayFar, world);
        }
        return hasPressedSensors() && runSensorCascade(time);
    } catch (const std::exception& failure) {
        reportSensorFailure("sensorDrag", failure);
        return false;
    }
}

bool View3D::sensorRelease(int x, int y, int& count)
{
    try {
        PWorld* world = locale_ ? locale_->currentWorld() : nullptr;
        const double time = qwk::PWorldTime::now();
        const SensorPick pick(*renderMan_, x, y);
        count = pick.count();
        // Remembered before the list is cleared; asked afterwards, it would always be false and
        // the cascade would never run.
        const bool hadPressed = hasPressedSensors();
        for (int i = 0; i < pressedSensors_.count(); ++i) {
            const RNodePath* path = pressedSensors_.get(i);
            // A sensor released away from its geometry gets over as false, so it can tell this
            // from a release on top of it.
            const bool over = pick.found >= 0 && pick.paths.containsEqual(path);
            sendSensorEvent(path, time, over, false, pick.hit, pick.ray1, pick.ray2, world);
        }
        clearPressedSensors();
        const bool changed = hadPressed && runSensorCascade(time);
        // The leave events follow the cascade, so they neither take part in it nor alter the
        // result computed above.
        if (pick.found < 0)
            leaveOverSensors(time, pick, world);
        return changed;
    } catch (const std::exception& failure) {
        reportSensorFailure("sensorRelease", failure);
        return false;
    }
}

} // namespace vrml
