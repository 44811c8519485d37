// A layer's navigation state: the viewer's pose, published as six element
// attributes, with the navigation settings and the bound-viewpoint memo.
#pragma once

#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenViewState.h"
#include "x3dcatalog/G3dTypeIds.h"

#include <string>

namespace vrml {

class PLayer;
class UserNav;

class G3dUserNav : public qwk::GenElem, public qwk::GenViewStateItem {
  public:
    static constexpr int kElemTypeId = kUserNavType;

    // Declares and writes the six attributes; a null layer makes a copy
    // that belongs to no layer.
    G3dUserNav(PLayer* layer, UserNav* nav);
    G3dUserNav(const G3dUserNav&) = delete;
    G3dUserNav& operator=(const G3dUserNav&) = delete;
    ~G3dUserNav() override;

    PLayer* layer() const { return layer_; }
    UserNav* userNav() const { return nav_; }

    // Each setter stores the value, then writes its attribute so that the
    // attribute's listeners hear it.
    qwk::Point3D getPosition() const { return position_; }
    void setPosition(const qwk::Point3D& p);
    qwk::Point3D getRight() const { return right_; }
    void setRight(const qwk::Point3D& p);
    qwk::Point3D getUp() const { return up_; }
    void setUp(const qwk::Point3D& p);
    qwk::Point3D zAxis() const { return zAxis_; }
    void setZAxis(const qwk::Point3D& z);
    qwk::Point3D getViewDirection() const { return qwk::Point3D(-zAxis_.x, -zAxis_.y, -zAxis_.z); }
    double getFieldOfView() const { return fieldOfView_; }
    void setFieldOfView(double radians);
    qwk::Matrix4D getViewerToGlobalMatrix() const { return viewerToGlobal_; }
    void setViewerToGlobal(const qwk::Matrix4D& m);
    qwk::Matrix4D getGlobalToViewerMatrix() const { return globalToViewer_; }
    // No attribute: the navigation writes it with its inverse, "viewerToGlobal".
    void setGlobalToViewer(const qwk::Matrix4D& m) { globalToViewer_ = m; }
    qwk::Point3D getCenterOfRotation() const { return centerOfRotation_; }
    void setCenterOfRotation(const qwk::Point3D& p) { centerOfRotation_ = p; }

    // The pose of the bound viewpoint as it was last applied.
    qwk::Point3D getViewpointPosition() const { return vpPosition_; }
    qwk::Rotation3D getViewpointOrientation() const { return vpOrientation_; }
    qwk::Point3D getViewpointCenter() const { return vpCenter_; }
    qwk::Matrix4D getViewpointMatrix() const { return vpMatrix_; }
    double getViewpointFieldOfView() const { return vpFieldOfView_; }
    void setViewpointMemo(const qwk::Point3D& position, const qwk::Rotation3D& orientation,
                          const qwk::Point3D& center, const qwk::Matrix4D& matrix, double fieldOfView);

    std::wstring getDescription() const { return description_; }
    qwk::Point3D getScreenDescriptionPoint() const { return screenDescriptionPoint_; }
    std::wstring getScreenModeName() const { return screenMode_; }
    std::wstring getInternalModeName() const { return internalMode_; }
    void setModeNames(const std::wstring& screen, const std::wstring& internal);
    void setModeLists(const qwk::StringList& screen, const qwk::StringList& internal);
    const qwk::StringList& screenModes() const { return screenModes_; }
    const qwk::StringList& internalModes() const { return internalModes_; }
    const qwk::StringList& viewpointDescriptions() const { return vpDescriptions_; }

    double forwardStepSize() const { return stepValue; }
    void setForwardStepSize(double step) { stepValue = step; }

    // Every member but the two mode lists back to its construction value,
    // then the six attributes written.
    void updateAttributes();
    // Every member but the two default mode names, then the six attributes.
    void copyFrom(const G3dUserNav& other);
    // Copies from another navigation state; any other item is ignored.
    void assign(const qwk::GenViewStateItem& item);

    GenViewStateItem* clone() const override;
    void destroy() override { delete this; }
    void assignFrom(const GenViewStateItem& other) override { assign(other); }

    // Read and written directly by the view and the navigation.
    bool headlight = true;
    int speedIndex = 2;
    double speedFactor = 1.0;
    double stepValue = 1.0;
    bool collision = false;
    bool terrainFollowing = false;
    bool movementEnabled = true;
    bool transitionRunning = false;
    bool displayViewpoint = true;
    int boundViewpointIndex = -1;

    // Where the viewpoint description is shown; published by the view's tick.
    void setScreenDescriptionPoint(const qwk::Point3D& p) { screenDescriptionPoint_ = p; }

  private:
    void resetMembers();
    void writeAttributes();

    PLayer* layer_;
    UserNav* nav_;
    std::wstring defaultScreenMode_;
    std::wstring defaultInternalMode_;
    std::wstring screenMode_;
    std::wstring internalMode_;
    qwk::StringList screenModes_;
    qwk::StringList internalModes_;
    qwk::Point3D position_;
    qwk::Point3D right_;
    qwk::Point3D up_;
    qwk::Point3D zAxis_;
    double fieldOfView_ = 0;
    qwk::Matrix4D viewerToGlobal_;
    qwk::Matrix4D globalToViewer_;
    qwk::Point3D vpPosition_;
    qwk::Rotation3D vpOrientation_;
    qwk::Point3D vpCenter_;
    qwk::Matrix4D vpMatrix_;
    double vpFieldOfView_ = 0;
    qwk::Point3D centerOfRotation_;
    qwk::Point3D screenDescriptionPoint_;
    qwk::StringList vpDescriptions_;
    std::wstring description_;
};

} // namespace vrml
