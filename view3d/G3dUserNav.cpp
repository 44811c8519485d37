/*
 * Keeps a layer's viewer pose and navigation settings in members, and mirrors six of the values in
 * element attributes for listeners. A single setter updates one member and its attribute.
 * Resetting and copying instead fill the members first and then write all six attributes, so a
 * listener that reads back through the getters finds the complete new state. Snapshots are made by
 * copying into an object that has no layer.
 */
#include "view3d/G3dUserNav.h"

#include "docmodel/GenValue.h"

namespace vrml {

namespace {

// Pi/4 radians, which is 45 degrees.
constexpr double kDefaultFieldOfView = 0.785398163397448;
const qwk::Point3D kDefaultPosition(0, 0, 10);

qwk::Matrix4D translation(const qwk::Point3D& t)
{
    qwk::Matrix4D m;
    m.setTranslation(t);
    return m;
}

} // namespace

G3dUserNav::G3dUserNav(PLayer* layer, UserNav* nav)
    : qwk::GenElem(kElemTypeId, L"G3dUserNav", nullptr), qwk::GenViewStateItem(this), layer_(layer), nav_(nav)
{
    // The attributes must be declared before writeAttributes, at the end of this constructor, can
    // fill them.
    addNewAttr(qwk::kTypeSFMatrix4d, L"viewerToGlobal", nullptr);
    addNewAttr(qwk::kTypeSFDouble, L"fieldOfView", nullptr);
    addNewAttr(qwk::kTypeSFVec3d, L"userNavPos", nullptr);
    addNewAttr(qwk::kTypeSFVec3d, L"curRight", nullptr);
    addNewAttr(qwk::kTypeSFVec3d, L"curUp", nullptr);
    addNewAttr(qwk::kTypeSFVec3d, L"curZAxis", nullptr);
    resetMembers();
    writeAttributes();
}

G3dUserNav::~G3dUserNav() = default;

void G3dUserNav::resetMembers()
{
    screenMode_ = defaultScreenMode_;
    internalMode_ = defaultInternalMode_;
    position_ = kDefaultPosition;
    right_ = qwk::Point3D(1, 0, 0);
    up_ = qwk::Point3D(0, 1, 0);
    // The z axis points from the scene back to the viewer; getViewDirection negates it, so the
    // initial view is along (0, 0, -1).
    zAxis_ = qwk::Point3D(0, 0, 1);
    headlight = true;
    fieldOfView_ = kDefaultFieldOfView;
    viewerToGlobal_ = translation(kDefaultPosition);
    // The inverse of viewerToGlobal_: with the viewer at (0, 0, 10), the global origin lies at (0,
    // 0, -10) in viewer coordinates. Change both defaults together.
    globalToViewer_ = translation(qwk::Point3D(0, 0, -10));
    vpPosition_ = kDefaultPosition;
    vpOrientation_ = qwk::Rotation3D(qwk::Point3D(1, 0, 0), 0);
    vpCenter_ = qwk::Point3D();
    vpMatrix_ = translation(qwk::Point3D(0, 0, -10));
    vpFieldOfView_ = kDefaultFieldOfView;
    centerOfRotation_ = qwk::Point3D();
    speedIndex = 2;
    speedFactor = 1.0;
    stepValue = 1.0;
    collision = false;
    terrainFollowing = false;
    movementEnabled = true;
    transitionRunning = false;
    screenDescriptionPoint_ = qwk::Point3D();
    displayViewpoint = true;
    vpDescriptions_.clear();
    description_.clear();
    boundViewpointIndex = -1;
}

void G3dUserNav::writeAttributes()
{
    // Writes to the attributes directly, since the members already hold the values. The
    // global-to-viewer matrix and the viewpoint memo have no attribute and are not announced.
    setAttrMatrix4D(L"viewerToGlobal", viewerToGlobal_);
    setAttrDouble(L"fieldOfView", fieldOfView_);
    setAttrPoint3D(L"userNavPos", position_);
    setAttrPoint3D(L"curRight", right_);
    setAttrPoint3D(L"curUp", up_);
    setAttrPoint3D(L"curZAxis", zAxis_);
}

void G3dUserNav::setPosition(const qwk::Point3D& p)
{
    // Only the position changes: the two matrices are not recomputed, so the caller has to set
    // them as well to keep the pose consistent. The same holds for the three axis setters.
    position_ = p;
    setAttrPoint3D(L"userNavPos", p);
}

void G3dUserNav::setRight(const qwk::Point3D& p)
{
    right_ = p;
    setAttrPoint3D(L"curRight", p);
}

void G3dUserNav::setUp(const qwk::Point3D& p)
{
    up_ = p;
    setAttrPoint3D(L"curUp", p);
}

void G3dUserNav::setZAxis(const qwk::Point3D& z)
{
    zAxis_ = z;
    setAttrPoint3D(L"curZAxis", z);
}

void G3dUserNav::setFieldOfView(double radians)
{
    fieldOfView_ = radians;
    setAttrDouble(L"fieldOfView", radians);
}

void G3dUserNav::setViewerToGlobal(const qwk::Matrix4D& m)
{
    // The inverse is not derived here. If listeners of this attribute read both matrices, call
    // setGlobalToViewer first.
    viewerToGlobal_ = m;
    setAttrMatrix4D(L"viewerToGlobal", m);
}

void G3dUserNav::setViewpointMemo(const qwk::Point3D& position, const qwk::Rotation3D& orientation,
                                  const qwk::Point3D& center, const qwk::Matrix4D& matrix, double fieldOfView)
{
    // Records the viewpoint's pose without touching the live pose or writing an attribute, so
    // listeners hear nothing.
    vpPosition_ = position;
    vpOrientation_ = orientation;
    vpCenter_ = center;
    vpMatrix_ = matrix;
    vpFieldOfView_ = fieldOfView;
}

void G3dUserNav::setModeNames(const std::wstring& screen, const std::wstring& internal)
{
    screenMode_ = screen;
    internalMode_ = internal;
}

void G3dUserNav::setModeLists(const qwk::StringList& screen, const qwk::StringList& internal)
{
    screenModes_ = screen;
    internalModes_ = internal;
}

void G3dUserNav::updateAttributes()
{
    // This discards the current pose and settings, so it cannot serve to publish them again.
    resetMembers();
    writeAttributes();
}

void G3dUserNav::copyFrom(const G3dUserNav& other)
{
    // Copying onto itself would change nothing but would still write all six attributes.
    if (&other == this)
        return;
    // The layer and navigation pointers are not copied; the target stays with its own layer. A new
    // member has to be added here and in resetMembers, or snapshots and resets will miss it.
    screenMode_ = other.screenMode_;
    internalMode_ = other.internalMode_;
    screenModes_ = other.screenModes_;
    internalModes_ = other.internalModes_;
    position_ = other.position_;
    right_ = other.right_;
    up_ = other.up_;
    zAxis_ = other.zAxis_;
    headlight = other.headlight;
    fieldOfView_ = other.fieldOfView_;
    viewerToGlobal_ = other.viewerToGlobal_;
    globalToViewer_ = other.globalToViewer_;
    vpPosition_ = other.vpPosition_;
    vpOrientation_ = other.vpOrientation_;
    vpCenter_ = other.vpCenter_;
    vpMatrix_ = other.vpMatrix_;
    vpFieldOfView_ = other.vpFieldOfView_;
    centerOfRotation_ = other.centerOfRotation_;
    speedIndex = other.speedIndex;
    speedFactor = other.speedFactor;
    stepValue = other.stepValue;
    collision = other.collision;
    terrainFollowing = other.terrainFollowing;
    movementEnabled = other.movementEnabled;
    transitionRunning = other.transitionRunning;
    screenDescriptionPoint_ = other.screenDescriptionPoint_;
    displayViewpoint = other.displayViewpoint;
    vpDescriptions_ = other.vpDescriptions_;
    description_ = other.description_;
    boundViewpointIndex = other.boundViewpointIndex;
    writeAttributes();
}

void G3dUserNav::assign(const qwk::GenViewStateItem& item)
{
    if (auto* other = dynamic_cast<const G3dUserNav*>(&item))
        copyFrom(*other);
}

qwk::GenViewStateItem* G3dUserNav::clone() const
{
    // The constructor first fills in defaults, then copyFrom replaces them. The caller owns the
    // result and ends it with destroy.
    auto* copy = new G3dUserNav(nullptr, nullptr);
    copy->copyFrom(*this);
    return copy;
}

} // namespace vrml
