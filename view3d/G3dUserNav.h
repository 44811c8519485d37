// A layer's navigation state: viewer position and axes, forward step size
// and the current and listed navigation modes.
#pragma once

#include "base/Points.h"
#include "base/StringList.h"

#include <string>

namespace vrml {

class PLayer;
class UserNav;

class G3dUserNav {
  public:
    G3dUserNav(PLayer* layer, UserNav* nav);
    G3dUserNav(const G3dUserNav&) = delete;
    G3dUserNav& operator=(const G3dUserNav&) = delete;
    virtual ~G3dUserNav();

    PLayer* layer() const { return layer_; }
    UserNav* userNav() const { return nav_; }

    const qwk::Point3D& getPosition() const { return position_; }
    void setPosition(const qwk::Point3D& p) { position_ = p; }
    const qwk::Point3D& zAxis() const { return zAxis_; }
    void setZAxis(const qwk::Point3D& z) { zAxis_ = z; }
    qwk::Point3D getViewDirection() const { return qwk::Point3D(-zAxis_.x, -zAxis_.y, -zAxis_.z); }
    double forwardStepSize() const { return forwardStep_; }
    void setForwardStepSize(double step) { forwardStep_ = step; }

    const std::wstring& getScreenModeName() const { return screenMode_; }
    const std::wstring& getInternalModeName() const { return internalMode_; }
    void setModeNames(const std::wstring& screen, const std::wstring& internal);
    void setModeLists(const qwk::StringList& screen, const qwk::StringList& internal);
    const qwk::StringList& screenModes() const { return screenModes_; }
    const qwk::StringList& internalModes() const { return internalModes_; }

    // Back to the construction values, the mode lists kept.
    void updateAttributes();

  private:
    PLayer* layer_;
    UserNav* nav_;
    qwk::Point3D position_;
    qwk::Point3D zAxis_{0, 0, 1};
    double forwardStep_ = 1.0;
    std::wstring screenMode_;
    std::wstring internalMode_;
    qwk::StringList screenModes_;
    qwk::StringList internalModes_;
};

} // namespace vrml
