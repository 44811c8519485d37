// The navigation of one layer: the viewer's matrices and transitions, read
// by the layer and the view. Transitions and standard views come later.
#pragma once

#include "base/StringList.h"
#include "view3d/MorphStack.h"

#include <string>

namespace qwk {
struct DBoundingBox;
struct Matrix4D;
struct Point3D;
struct Rotation3D;
} // namespace qwk

namespace vrml {

class G3dUserNav;
class PLayer;
class PNode;
class PNodePath;

class UserNav {
  public:
    UserNav() = default;
    UserNav(const UserNav&) = delete;
    UserNav& operator=(const UserNav&) = delete;
    virtual ~UserNav() = default;

    void setLayer(PLayer* layer, G3dUserNav* state)
    {
        layer_ = layer;
        state_ = state;
    }
    PLayer* layer() const { return layer_; }
    G3dUserNav* state() const { return state_; }

    // One step of the running transition on the world clock; true when the
    // pose was updated.
    bool stepTransition();
    // Both matrices from the position and the three axes.
    void updateViewerMatrix();
    // The rotation whose matrix has the columns right, up and Z.
    qwk::Rotation3D getOrientation() const;
    // Turns the viewer towards the target; the position stays. Looking
    // steeply down or up, the up axis leans to -Z or +Z of the world.
    void lookAtPoint(const qwk::Point3D& target);

    // A viewpoint node's own position, orientation and centre of rotation;
    // (0, 0, 10), no rotation and the origin for any other node.
    static void readViewpointFields(const PNode* node, qwk::Point3D& position, qwk::Rotation3D& orientation,
                                    qwk::Point3D& center);
    // The world pose of a viewpoint on its path: position, orthonormal axes
    // and field of view. With remember, the bound-viewpoint memo and the
    // centre of rotation take the viewpoint's values. False without a node.
    bool computeViewpointPose(const PNode* node, const PNodePath* path, qwk::Point3D& position,
                              qwk::Point3D& right, qwk::Point3D& up, qwk::Point3D& zAxis, double& fieldOfView,
                              bool remember);
    // The layer's bound viewpoint (null without one) with its own fields and
    // its path matrix and inverse (identity without a path).
    PNode* getBoundViewpointPose(qwk::Point3D& position, qwk::Rotation3D& orientation, qwk::Point3D& center,
                                 qwk::Matrix4D& matrix, qwk::Matrix4D& inverse) const;

    // Jumps to the bound viewpoint, or without one to the front view of
    // the layer's scene box; the speed returns to its defaults.
    void goToBoundViewpoint();
    // Jumps again when the bound viewpoint or its path moved since the jump.
    void checkBoundViewpointChanged();
    // The standard view of the direction code (4 is the front view) on the
    // box: at 2.5 half diagonals from its centre, 10 for a box without size.
    void viewFromDirection(int code, const qwk::DBoundingBox& box);
    // False for ""; otherwise whether the navigation state's internal mode
    // list holds exactly that name.
    bool hasNavMode(const std::wstring& mode) const;
    // The layer's mode lists replace the element's; the current names become
    // the lists' first entries (an empty list keeps its name), resp. the
    // layer's own mode and its screen name.
    void resetNavModes(bool preview);
    void updateNavModes(bool preview);
    // Appends the modes the bound NavigationInfo's "type" allows (the
    // default "EXAMINE" "ANY" without one), each mode once.
    void buildScreenNavModes(qwk::StringList& internalNames, qwk::StringList& screenNames);
    // The identity while the layer has no navigation state.
    qwk::Matrix4D getGlobalToViewer() const;
    qwk::Matrix4D getViewerToGlobal() const;
    // The first "avatarSize" value and "visibilityLimit" of the bound
    // NavigationInfo; 0.25 and 0 without one.
    void getAvatarRadiusAndVisibilityLimit(double& radius, double& limit) const;
    // The headlight as a running scene has it: switched by the bound
    // NavigationInfo's "headlight", on without a NavigationInfo.
    void followNavigationInfoHeadlight();

    // Moves the viewer by direction x speed factor x amount after the
    // layer's collision test, which may shorten or refuse the move. True
    // unless the test reports the viewer stopped; a running transition or
    // disabled movement moves nothing and answers true.
    bool moveChecked(const qwk::Point3D& direction, double amount);
    // Positive amounts move ahead, left and down.
    bool moveForward(double amount);
    bool moveSideways(double amount);
    bool moveVertical(double amount);
    // Turns the three axes by speed factor x amount x 0.1 rad about the axis.
    void setAxes(const qwk::Point3D& axis, float amount);
    // Positive turns right, resp. looks up.
    void turnHorizontal(float amount);
    void turnVertical(float amount);
    // Swings the viewer and its axes about the centre of rotation.
    bool examineRotate(const qwk::Point3D& axis, float angle);
    void examineHorizontal(float amount);
    void examineVertical(float amount);
    // A drag of (dx, dy): about the screen axis across it, by its length.
    bool examineByOffset(float dx, float dy);
    // The centre of the layer's scene box, when the box is usable.
    void centerRotationOnScene();
    // The world size of one pixel at distance 1 from the viewer.
    double getUnitsPerPixel() const;
    // The world pose of a Viewpoint on its path, without touching the
    // navigation; (0, 0, 10), no rotation and pi/4 for any other node.
    void getTourViewpointPose(const PNode* node, const PNodePath* path, qwk::Point3D& position,
                              qwk::Rotation3D& orientation, double& fieldOfView);
    // The orientation of the viewer an environment layer is drawn for: that
    // of the layer owning the environment, else this layer's own.
    qwk::Rotation3D orientationOfScope() const;

    // The keyframes of a tour still to be played.
    MorphStack keyframes;

    // --- Viewpoint transitions, tours and straighten-up ---
    // Queues a keyframe whose centre of rotation is the origin.
    void pushKeyframe(const qwk::Point3D& position, const qwk::Rotation3D& orientation, double fieldOfView,
                      double startTime, double endTime, const std::wstring& description);
    // Starts the next queued keyframe from the current pose; with an empty
    // queue the transition stops.
    void beginNextKeyframe();
    // The DEF name of the bound viewpoint; empty while a transition runs or
    // without a bound viewpoint.
    std::wstring getViewpointDescription() const;
    // Flies from the first viewpoint to each other one in 5 s, resting 1 s,
    // and back to the first; nothing with fewer than two viewpoints or while
    // a transition runs.
    void startViewpointTour();
    // One turn of 15.5 s around the scene box at the viewer's height;
    // nothing while a transition runs.
    void startCircularTour();
    // Removes roll and pitch; a steeply pitched viewer is brought to the
    // height of the centre of rotation at the same distance from it.
    void straightenUp();

  private:
    // The pose a keyframe flies from or to.
    struct KeyPose {
        qwk::Point3D position;
        qwk::Rotation3D orientation;
        double fieldOfView = 0.0;
        qwk::Point3D center;
    };
    KeyPose currentPose() const;
    void takeNextKeyframe();
    // What the binding manager reports for the bound viewpoint: its
    // description and list index.
    void showReached(const std::wstring& description);

    KeyPose transitionStart_;
    KeyPose transitionEnd_;
    double transitionStartTime_ = 0.0;
    double transitionEndTime_ = 0.0;
    std::wstring keyframeDescription_;

  private:
    PLayer* layer_ = nullptr;
    G3dUserNav* state_ = nullptr;
};

} // namespace vrml
