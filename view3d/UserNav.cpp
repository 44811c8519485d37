/*
 * Places and turns a layer's viewer and derives its matrices. The pose lives in the shared state_
 * as a position and three axes; methods that change it finish with updateViewerMatrix, which
 * rebuilds both matrices from it. Going to the bound viewpoint also stores a memo of that
 * viewpoint's fields and path matrix, and checkBoundViewpointChanged later compares the live
 * values with the memo to decide whether to go there again. Without a state the methods do nothing
 * or answer with defaults.
 */
#include "view3d/UserNav.h"

#include "base/BoundingBox.h"
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "noderuntime/BindableData.h"
#include "runtime/BindMan.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "runtime/PNodePath.h"
#include "view3d/G3dUserNav.h"
#include "view3d/SceneBox.h"
#include "x3dcatalog/NodeTypes.h"

#include <cmath>

namespace vrml {

namespace {

// A quarter of pi, 45 degrees in radians.
constexpr double kDefaultFieldOfView = 0.785398163397448;
// Compared with each coordinate difference separately, not with the distance.
constexpr double kAxisTolerance = 1e-5;

qwk::Point3D normalized(qwk::Point3D p)
{
    p.normalize();
    return p;
}

qwk::Point3D cross(const qwk::Point3D& a, const qwk::Point3D& b)
{
    qwk::Point3D c;
    c.setCross(a, b);
    return c;
}

// The centre of the box and the viewing distance: 2.5 half diagonals, or 10
// when the box gives no size.
void framingOf(const qwk::DBoundingBox& box, qwk::Point3D& center, double& distance)
{
    double halfDiagonal = 0.0;
    // The result can be ignored: a refused box leaves the origin and 0, and the zero then selects
    // the fixed distance below.
    sceneBoxFraming(box, center, halfDiagonal);
    distance = halfDiagonal * 2.5;
    if (distance == 0.0)
        distance = 10.0;
}

// The offset from the scene centre towards the viewer, not normalized: code 9 has length 1.5, so
// at a distance of 10 the viewer stands 15 away. Codes without a case, such as 0 and 4, look from
// the positive z side.
qwk::Point3D standardDirection(int code)
{
    switch (code) {
    case 1:
        return {0, 0, -1};
    case 2:
        return {0, 0.5, -1};
    case 3:
        return {0, -1, 0};
    case 5:
        return {0, 0.5, 1};
    case 6:
        return {-1, 0, 0};
    case 7:
        return {-1, 0.5, 0};
    case 8:
        return {-1, 0, 1};
    case 9:
        return {-1, 0.5, 1};
    case 10:
        return {1, 0, 0};
    case 11:
        return {1, 0.5, 0};
    case 12:
        return {1, 0, 1};
    case 13:
        return {1, 0.5, 1};
    case 14:
        return {0, 1, 0};
    default:
        return {0, 0, 1};
    }
}

bool sameOrientation(const qwk::Rotation3D& a, const qwk::Rotation3D& b)
{
    // A rotation by zero is the same whatever its axis, so differing axes must not count as a
    // change.
    if (a.angle == 0.0 && b.angle == 0.0)
        return true;
    return a.angle == b.angle && a.axis == b.axis;
}

// The viewpoint operations of the node's runtime data; null for viewpoint
// types that have none yet (OrthoViewpoint, GeoViewpoint), whose fields are
// then read directly.
const X3DViewpointData* viewpointData(const PNode* node)
{
    return dynamic_cast<const X3DViewpointData*>(node->getPrivData());
}

// A viewpoint's field of view when it has a single one; an OrthoViewpoint's
// is a field of four extents and keeps the default.
double viewpointFieldOfView(const PNode* node)
{
    if (const X3DViewpointData* data = viewpointData(node))
        return data->getFieldOfView();
    PField* f = node->getField(L"fieldOfView");
    if (!f)
        return kDefaultFieldOfView;
    const int type = f->value().type();
    if (type != qwk::kTypeSFFloat && type != qwk::kTypeSFDouble)
        return kDefaultFieldOfView;
    return f->value().getDouble();
}

} // namespace

void UserNav::updateViewerMatrix()
{
    if (!state_)
        return;
    // Stepped before the pose is read, so whatever the step changes in the pose goes into the
    // matrices built below.
    if (state_->transitionRunning)
        stepTransition();
    qwk::Rotation3D inverse = getOrientation();
    inverse.invert();
    qwk::Matrix4D toViewer;
    toViewer.setRotation(inverse);
    const qwk::Point3D p = state_->getPosition();
    // The global-to-viewer matrix undoes the pose: the inverse rotation together with a shift by
    // minus the position, which brings the viewer to the origin.
    toViewer.translate(qwk::Point3D(-p.x, -p.y, -p.z));
    qwk::Matrix4D toGlobal;
    toGlobal.setInverse(toViewer);
    state_->setGlobalToViewer(toViewer);
    state_->setViewerToGlobal(toGlobal);
}

qwk::Rotation3D UserNav::getOrientation() const
{
    qwk::Rotation3D r;
    if (state_)
        r.setFromAxes(state_->getRight(), state_->getUp(), state_->zAxis());
    return r;
}

// Turns the viewer towards the target without moving it, building a new right-handed set of axes
// that keeps world up as far as possible.
void UserNav::lookAtPoint(const qwk::Point3D& target)
{
    if (!state_)
        return;
    qwk::Point3D r = target - state_->getPosition();
    // A target at the viewer's own position gives no direction to normalize. The axes and matrices
    // then stay as they were, so callers that have just moved the viewer update the matrices
    // first.
    if (std::fabs(r.x) <= kAxisTolerance && std::fabs(r.y) <= kAxisTolerance &&
        std::fabs(r.z) <= kAxisTolerance)
        return;
    r.normalize();
    // The viewer looks along its negative z axis, so z points away from the target.
    const qwk::Point3D z(-r.x, -r.y, -r.z);
    qwk::Point3D reference(0, 1, 0);
    const double d = reference.dot(z);
    // Near the vertical, world up is almost parallel to z and its perpendicular part becomes too
    // short to use. Looking straight down, z is (0,1,0) and d is 1, so the reference (0,0,-1)
    // becomes up and right comes out as (1,0,0).
    if (d > 0.8)
        reference = qwk::Point3D(0, 0, -1);
    else if (d < -0.8)
        reference = qwk::Point3D(0, 0, 1);
    const qwk::Point3D up = normalized(reference - z * reference.dot(z));
    const qwk::Point3D right = normalized(cross(up, z));
    state_->setRight(right);
    state_->setUp(up);
    state_->setZAxis(z);
    updateViewerMatrix();
}

void UserNav::readViewpointFields(const PNode* node, qwk::Point3D& position, qwk::Rotation3D& orientation,
                                  qwk::Point3D& center)
{
    // These defaults are the result for a null node or another node type, and for each field the
    // node lacks.
    position = qwk::Point3D(0, 0, 10);
    orientation = qwk::Rotation3D(qwk::Point3D(0, 0, 1), 0);
    center = qwk::Point3D();
    if (!node ||
        !(node->isOfType(typeIdOf(NodeType::Viewpoint)) || node->isOfType(typeIdOf(NodeType::GeoViewpoint)) ||
          node->isOfType(typeIdOf(NodeType::OrthoViewpoint))))
        return;
    if (const X3DViewpointData* data = viewpointData(node)) {
        position = data->getPosition();
        orientation = data->getOrientation();
        center = data->getCenterOfRotation();
        return;
    }
    if (PField* f = node->getField(L"position"))
        position = f->value().getPoint3D();
    if (PField* f = node->getField(L"orientation"))
        orientation = f->value().getRotation();
    if (PField* f = node->getField(L"centerOfRotation"))
        center = f->value().getPoint3D();
}

// Computes the viewpoint's pose in global space, with path giving the parents' transforms. With
// remember set, the viewpoint's own untransformed fields and the path matrix are also stored, as
// that is the form checkBoundViewpointChanged compares. A null node yields the default pose and
// false.
bool UserNav::computeViewpointPose(const PNode* node, const PNodePath* path, qwk::Point3D& position,
                                   qwk::Point3D& right, qwk::Point3D& up, qwk::Point3D& zAxis,
                                   double& fieldOfView, bool remember)
{
    position = qwk::Point3D(0, 0, 10);
    right = qwk::Point3D(1, 0, 0);
    up = qwk::Point3D(0, 1, 0);
    zAxis = qwk::Point3D(0, 0, 1);
    fieldOfView = kDefaultFieldOfView;
    if (!node) {
        if (remember && state_) {
            qwk::Matrix4D identity;
            identity.setIdentity();
            state_->setViewpointMemo(position, qwk::Rotation3D(qwk::Point3D(0, 0, 1), 0), qwk::Point3D(),
                                     identity, fieldOfView);
            state_->setCenterOfRotation(qwk::Point3D());
        }
        return false;
    }
    qwk::Point3D p;
    qwk::Rotation3D r;
    qwk::Point3D c;
    readViewpointFields(node, p, r, c);
    qwk::Matrix4D m;
    m.setIdentity();
    if (path)
        path->toMatrix(m);
    fieldOfView = viewpointFieldOfView(node);
    if (remember && state_) {
        // Stores the local values p, r and c, not the global pose computed below.
        state_->setViewpointMemo(p, r, c, m, fieldOfView);
        state_->setCenterOfRotation(c);
    }
    // The axes are turned by the viewpoint's own orientation, then carried
    // through the path as directions: the parents move the viewpoint's pose.
    const qwk::Point3D origin = m.transformPoint(p);
    for (qwk::Point3D* axis : {&right, &up, &zAxis}) {
        // Subtracting the transformed origin cancels the parents' translation and leaves a
        // direction. With a parent shift of (5,0,0) and p at (0,0,10), the position becomes
        // (5,0,10) while the axes keep their directions.
        r.rotatePoint(*axis);
        *axis = m.transformPoint(p + *axis) - origin;
    }
    position = origin;
    // Scaling in the parents can stretch or skew the axes, so they are made perpendicular unit
    // vectors again. The z axis goes first and keeps its direction; up and then right give way to
    // it.
    zAxis = normalized(zAxis);
    up = normalized(up - zAxis * up.dot(zAxis));
    right = normalized(right - zAxis * right.dot(zAxis) - up * right.dot(up));
    return true;
}

PNode* UserNav::getBoundViewpointPose(qwk::Point3D& position, qwk::Rotation3D& orientation,
                                      qwk::Point3D& center, qwk::Matrix4D& matrix,
                                      qwk::Matrix4D& inverse) const
{
    PNodePath path;
    BindMan* bindings = layer_ ? layer_->bindMan() : nullptr;
    PNode* node = bindings ? bindings->boundViewpoint(&path) : nullptr;
    // Also called with a null node, so that the outputs hold the defaults.
    readViewpointFields(node, position, orientation, center);
    matrix.setIdentity();
    inverse.setIdentity();
    // An empty path leaves both matrices as identity.
    if (node && !path.nodes.empty()) {
        path.toMatrix(matrix);
        inverse.setInverse(matrix);
    }
    return node;
}

void UserNav::goToBoundViewpoint()
{
    if (!state_)
        return;
    // A stopped tour leaves nothing behind for the next one to fly through.
    state_->transitionRunning = false;
    keyframes.clear();
    qwk::Point3D position = state_->getPosition();
    qwk::Point3D right = state_->getRight();
    qwk::Point3D up = state_->getUp();
    qwk::Point3D zAxis = state_->zAxis();
    double fieldOfView = state_->getFieldOfView();
    PNodePath path;
    BindMan* bindings = layer_ ? layer_->bindMan() : nullptr;
    // Passing true for remember renews the memo, so the next change check finds equal values and
    // leaves the viewer alone. Without a bound viewpoint the scene box is framed from the positive
    // z side instead.
    if (PNode* node = bindings ? bindings->boundViewpoint(&path) : nullptr) {
        computeViewpointPose(node, &path, position, right, up, zAxis, fieldOfView, true);
    } else {
        qwk::DBoundingBox box;
        box.reset();
        if (layer_)
            layer_->boundingBox(box);
        qwk::Point3D center;
        double distance = 0;
        framingOf(box, center, distance);
        state_->setPosition(center + qwk::Point3D(0, 0, distance));
        // lookAtPoint refreshes the matrices only when it turns the viewer, and it turns nothing
        // if a tiny box puts the viewer within the tolerance of the centre.
        updateViewerMatrix();
        lookAtPoint(center);
        state_->setFieldOfView(kDefaultFieldOfView);
        state_->setCenterOfRotation(center);
        position = state_->getPosition();
        right = state_->getRight();
        up = state_->getUp();
        zAxis = state_->zAxis();
        fieldOfView = state_->getFieldOfView();
    }
    state_->setPosition(position);
    state_->setRight(right);
    state_->setUp(up);
    state_->setZAxis(zAxis);
    state_->setFieldOfView(fieldOfView);
    state_->speedFactor = 1.0;
    state_->speedIndex = 2;
    // The transition flag was cleared above, so this call does not step a transition.
    updateViewerMatrix();
}

void UserNav::checkBoundViewpointChanged()
{
    // A running transition is left to finish; going to the viewpoint here would stop it and drop
    // its keyframes.
    if (!state_ || state_->transitionRunning)
        return;
    qwk::Point3D position;
    qwk::Rotation3D orientation;
    qwk::Point3D center;
    qwk::Matrix4D matrix;
    qwk::Matrix4D inverse;
    if (!getBoundViewpointPose(position, orientation, center, matrix, inverse))
        return;
    // An edited viewpoint field or a moved parent shows up here, whereas the user's own navigation
    // does not, because the memo holds the viewpoint's values and not the viewer's.
    if (!(position == state_->getViewpointPosition()) ||
        !sameOrientation(orientation, state_->getViewpointOrientation()) ||
        !(center == state_->getViewpointCenter()) || !(matrix == state_->getViewpointMatrix()))
        goToBoundViewpoint();
}

void UserNav::viewFromDirection(int code, const qwk::DBoundingBox& box)
{
    if (!state_)
        return;
    qwk::Point3D center;
    double distance = 0;
    framingOf(box, center, distance);
    // For a box with half diagonal 3 around the origin the distance is 7.5, so code 3 puts the
    // viewer at (0,-7.5,0), looking straight up.
    state_->setPosition(center + standardDirection(code) * distance);
    updateViewerMatrix();
    lookAtPoint(center);
    state_->setFieldOfView(kDefaultFieldOfView);
    state_->setCenterOfRotation(center);
}

qwk::Matrix4D UserNav::getGlobalToViewer() const
{
    if (state_)
        return state_->getGlobalToViewerMatrix();
    qwk::Matrix4D m;
    m.setIdentity();
    return m;
}

qwk::Matrix4D UserNav::getViewerToGlobal() const
{
    if (state_)
        return state_->getViewerToGlobalMatrix();
    qwk::Matrix4D m;
    m.setIdentity();
    return m;
}

void UserNav::followNavigationInfoHeadlight()
{
    if (!state_)
        return;
    BindMan* bindings = layer_ ? layer_->bindMan() : nullptr;
    PNode* info = bindings ? bindings->boundNavigationInfo() : nullptr;
    PField* headlight = info ? info->getField(L"headlight") : nullptr;
    // The headlight is on unless a bound NavigationInfo has the field and sets it to false.
    state_->headlight = headlight ? headlight->value().getBool() : true;
}

void UserNav::getAvatarRadiusAndVisibilityLimit(double& radius, double& limit) const
{
    // The defaults stand for whatever the bound NavigationInfo does not supply; an empty
    // avatarSize list also keeps the radius.
    radius = 0.25;
    limit = 0.0;
    BindMan* bindings = layer_ ? layer_->bindMan() : nullptr;
    PNode* info = bindings ? bindings->boundNavigationInfo() : nullptr;
    if (!info)
        return;
    if (PField* size = info->getField(L"avatarSize"))
        if (const qwk::DoubleList* values = size->value().getDoubleList(); values && values->count() > 0)
            radius = values->get(0);
    if (PField* visibility = info->getField(L"visibilityLimit"))
        limit = visibility->value().getDouble();
}

} // namespace vrml
