// Runtime data of ProximitySensor and VisibilitySensor: evaluated by the render
// pass against the viewer and the view volume, ended when the world stops.
#pragma once

#include "runtime/NodePrivData.h"

namespace qwk {
class GenAttrEvent;
class GenValue;
struct DBoundingBox;
struct Matrix4D;
struct ViewBox;
} // namespace qwk

namespace vrml {

class PField;

class ProximitySensorData : public NodePrivData {
  public:
    // Attaches the node to its world's lifecycle attributes.
    explicit ProximitySensorData(PNode* owner);

    // One evaluation: the user-navigation matrix (scene to view) and the
    // sensor's path matrix (local to scene).
    void update(const qwk::Matrix4D& userNav, const qwk::Matrix4D& path);
    void worldEvent(const qwk::GenAttrEvent& event);

    bool firstCheck = true;
    bool inside = false;

  private:
    void sendPose(const qwk::Matrix4D& userNav, const qwk::Matrix4D& path);
    void sendCenterOfRotation();

    const qwk::GenValue* enabledValue_;
    const qwk::GenValue* sizeValue_;
    const qwk::GenValue* centerValue_;
    PField* isActive_;
    PField* enterTime_;
    PField* exitTime_;
    PField* position_;
    PField* orientation_;
    PField* centerOfRotation_;
};

class VisibilitySensorData : public NodePrivData {
  public:
    // Attaches the node to its world's lifecycle attributes.
    explicit VisibilitySensorData(PNode* owner);

    // One evaluation against the view volume (view coordinates).
    void update(const qwk::ViewBox& volume, const qwk::Matrix4D& userNav, const qwk::Matrix4D& path);
    void worldEvent(const qwk::GenAttrEvent& event);

    bool firstCheck = true;
    bool visible = false;

  private:
    // The bound NavigationInfo's visibilityLimit of the active layer; 0 without one.
    double visibilityLimit() const;

    const qwk::GenValue* enabledValue_;
    const qwk::GenValue* sizeValue_;
    const qwk::GenValue* centerValue_;
    PField* isActive_;
    PField* enterTime_;
    PField* exitTime_;
};

// The sensor box of "size" and "center" in view coordinates; false, box
// untouched, when the sensor is disabled or a size component is not positive.
bool sensorBoxInView(const qwk::GenValue* enabled, const qwk::GenValue* size, const qwk::GenValue* center,
                     const qwk::Matrix4D& localToView, qwk::DBoundingBox& out);

} // namespace vrml
