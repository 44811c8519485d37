// The direct operations on a layer's viewer: collision-checked moves, turns,
// examine rotation about the centre, and the queries built on the pose.
#include "view3d/UserNav.h"

#include "base/BoundingBox.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "runtime/FullPScope.h"
#include "runtime/PLayer.h"
#include "runtime/PLayerList.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "view3d/G3dUserNav.h"
#include "view3d/SceneBox.h"
#include "x3dcatalog/NodeTypes.h"

#include <cmath>

namespace vrml {

namespace {

constexpr double kDefaultFieldOfView = 0.785398163397448;
// The examine step per unit of a key or wheel amount, kept in single
// precision as the amounts are.
constexpr double kExamineStep = static_cast<double>(0.05f);
constexpr float kTurnStep = 0.1f;

qwk::Point3D negated(const qwk::Point3D& p)
{
    return qwk::Point3D(-p.x, -p.y, -p.z);
}

} // namespace

bool UserNav::moveChecked(const qwk::Point3D& direction, double amount)
{
    if (!state_ || state_->transitionRunning)
        return true;
    // The collision test takes this by reference and may change it, so the position must be
    // advanced by the value left after the call, not by direction times amount.
    qwk::Point3D delta = direction * (state_->speedFactor * amount);
    if (!state_->movementEnabled)
        return true;
    bool blocked = false;
    bool stopped = false;
    const qwk::Point3D position = state_->getPosition();
    // The test may shorten the move at an obstacle or lift it over terrain.
    const bool allowed = layer_ && layer_->collide(position, delta, state_->collision,
                                                   state_->terrainFollowing, blocked, stopped);
    // A blocked move leaves the position and the matrices as they were and still answers true;
    // only the stopped flag makes the answer false.
    if (blocked)
        return true;
    if (allowed)
        state_->setPosition(position + delta);
    updateViewerMatrix();
    return !stopped;
}

bool UserNav::moveForward(double amount)
{
    // The viewer looks along its negative Z axis, so a positive amount ahead runs against zAxis.
    return state_ ? moveChecked(negated(state_->zAxis()), amount) : true;
}

bool UserNav::moveSideways(double amount)
{
    return state_ ? moveChecked(state_->getRight(), -amount) : true;
}

bool UserNav::moveVertical(double amount)
{
    return state_ ? moveChecked(state_->getUp(), -amount) : true;
}

void UserNav::setAxes(const qwk::Point3D& axis, float amount)
{
    if (!state_ || state_->transitionRunning)
        return;
    const float scaled = amount * kTurnStep;
    // One rotation turns all three axes by the same angle, so they keep their right angles to each
    // other; at speed factor 2 an amount of 3 gives 0.6 rad.
    const qwk::Rotation3D turn(axis, state_->speedFactor * scaled);
    qwk::Point3D right = state_->getRight();
    qwk::Point3D up = state_->getUp();
    qwk::Point3D zAxis = state_->zAxis();
    // Renormalised on every turn, so that rounding does not pile up.
    for (qwk::Point3D* v : {&right, &up, &zAxis}) {
        turn.rotatePoint(*v);
        v->normalize();
    }
    state_->setRight(right);
    state_->setUp(up);
    state_->setZAxis(zAxis);
    updateViewerMatrix();
}

void UserNav::turnHorizontal(float amount)
{
    // A positive rotation about up swings the view to the left, so the sign is flipped to make
    // positive amounts turn right.
    if (state_)
        setAxes(state_->getUp(), -amount);
}

void UserNav::turnVertical(float amount)
{
    if (state_)
        setAxes(state_->getRight(), amount);
}

bool UserNav::examineRotate(const qwk::Point3D& axis, float angle)
{
    if (!state_ || state_->transitionRunning)
        return true;
    const qwk::Rotation3D rotation(axis, angle);
    const qwk::Point3D center = state_->getCenterOfRotation();
    // Only the offset from the centre is rotated, which keeps the distance. With the centre at the
    // origin, a viewer at (0, 0, 10) turned pi/2 about Y lands at (10, 0, 0), and its Z axis turns
    // from (0, 0, 1) to (1, 0, 0), so it still faces the centre.
    qwk::Point3D offset = state_->getPosition() - center;
    rotation.rotatePoint(offset);
    state_->setPosition(offset + center);
    qwk::Point3D right = state_->getRight();
    qwk::Point3D up = state_->getUp();
    qwk::Point3D zAxis = state_->zAxis();
    for (qwk::Point3D* v : {&right, &up, &zAxis})
        rotation.rotatePoint(*v);
    state_->setRight(right);
    state_->setUp(up);
    state_->setZAxis(zAxis);
    updateViewerMatrix();
    return true;
}

void UserNav::examineHorizontal(float amount)
{
    if (state_)
        examineRotate(qwk::Point3D(0, 1, 0),
                      static_cast<float>(-amount * state_->speedFactor * kExamineStep));
}

void UserNav::examineVertical(float amount)
{
    if (state_)
        examineRotate(qwk::Point3D(1, 0, 0), static_cast<float>(amount * state_->speedFactor * kExamineStep));
}

bool UserNav::examineByOffset(float dx, float dy)
{
    if (!state_)
        return true;
    const double length = std::sqrt(double{dx} * dx + double{dy} * dy);
    // No drag, no axis to turn about.
    if (length <= qwk::kGeomTolerance)
        return true;
    // The axis lies in the screen plane at right angles to the drag. A drag of (3, 4) has length 5
    // and gives the axis 0.8 right - 0.6 up, turned by 5 rad at speed factor 1.
    qwk::Point3D axis = state_->getRight() * dy - state_->getUp() * dx;
    axis.normalize();
    return examineRotate(axis, static_cast<float>(length * state_->speedFactor));
}

void UserNav::centerRotationOnScene()
{
    if (!state_ || !layer_)
        return;
    qwk::DBoundingBox box;
    box.reset();
    layer_->boundingBox(box);
    qwk::Point3D center;
    double halfDiagonal = 0.0;
    // Without a usable box the previous centre of rotation stays.
    if (sceneBoxFraming(box, center, halfDiagonal))
        state_->setCenterOfRotation(center);
}

double UserNav::getUnitsPerPixel() const
{
    const qwk::Point2D size = layer_ ? layer_->windowSize() : qwk::Point2D(1, 1);
    const double fieldOfView = state_ ? state_->getFieldOfView() : kDefaultFieldOfView;
    double t = std::tan(fieldOfView * 0.5);
    if (std::fabs(t) <= qwk::kGeomTolerance)
        t = 0.001;
    // Half the mean window side over the tangent of half the field of view. A window of 800 x 600
    // at a field of view of pi/2 gives 350 / 1, so one pixel spans 1/350 at distance 1.
    double s = (size.x + size.y) * 0.25 / t;
    if (std::fabs(s) <= qwk::kGeomTolerance)
        s = 0.001;
    return 1.0 / s;
}

void UserNav::getTourViewpointPose(const PNode* node, const PNodePath* path, qwk::Point3D& position,
                                   qwk::Rotation3D& orientation, double& fieldOfView)
{
    // Set before the checks below, so that the early return leaves complete defaults.
    position = qwk::Point3D(0, 0, 10);
    orientation = qwk::Rotation3D(qwk::Point3D(0, 0, 1), 0);
    fieldOfView = kDefaultFieldOfView;
    // Only a Viewpoint node itself, with runtime data, has a pose to tour
    // to; a prototype instance is of its body's kind but is no Viewpoint.
    if (!node || node->isProtoInstance() || !node->isOfType(typeIdOf(NodeType::Viewpoint)) ||
        !node->getPrivData())
        return;
    qwk::Point3D right;
    qwk::Point3D up;
    qwk::Point3D zAxis;
    computeViewpointPose(node, path, position, right, up, zAxis, fieldOfView, false);
    orientation.setFromAxes(right, up, zAxis);
}

qwk::Rotation3D UserNav::orientationOfScope() const
{
    // An environment layer finds its viewer by searching the top scope's layers for the one whose
    // environScope is this layer's scope; when none matches, control falls through to the layer's
    // own orientation.
    if (layer_ && layer_->inEnvironment() && layer_->world())
        if (FullPScope* top = layer_->world()->topScope()) {
            PLayerList& layers = top->layers();
            for (int i = 0; i < layers.count(); ++i)
                if (PLayer* owner = layers.at(i); owner->environScope() == layer_->scope())
                    return owner->userNav().getOrientation();
        }
    return getOrientation();
}

} // namespace vrml
