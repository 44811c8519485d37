// Runtime data of the bindable nodes that carry no render data: the shared
// set_bind handling, NavigationInfo, and Viewpoint with its view accessors.
#pragma once

#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
struct Matrix4D;
struct Point3D;
struct Rotation3D;
} // namespace qwk

namespace vrml {

class FieldEvent;
class PField;

// Which of its layer's bound nodes a bindable node competes with.
enum class BindKind { NavigationInfo, Viewpoint, Background, Fog };

// The three fields every bindable node starts with.
struct BindFields {
    explicit BindFields(PNode* owner);

    PField* bind;
    PField* isBound;
    PField* bindTime;
};

// The input handler of every bindable node: "set_bind" (or "bind") binds or
// unbinds the owner in its world's active layer, writing the bind outputs;
// any other event takes the default handling.
void processBindEvent(PNode* owner, const BindFields& fields, BindKind kind, double time,
                      const std::wstring& name, const qwk::GenValue& value, FieldEvent* event);

class X3DBindableData : public NodePrivData {
  public:
    const BindFields& bindFields() const { return bindFields_; }

  protected:
    explicit X3DBindableData(PNode* owner) : NodePrivData(owner), bindFields_(owner) {}

  private:
    BindFields bindFields_;
};

// A bindable node's three fields, whichever class its data is; null for a
// node that is not bindable or has no data.
const BindFields* bindFieldsOf(const NodePrivData* data);

class NavigationInfoData : public NodePrivData {
  public:
    explicit NavigationInfoData(PNode* owner);

    void processEvent(double time, const std::wstring& name, const qwk::GenValue& value, FieldEvent* event);
    const BindFields& bindFields() const { return bindFields_; }

    // Read by the navigation of the layer that binds the node.
    const qwk::GenValue* avatarSize() const { return avatarSize_; }
    const qwk::GenValue* headlight() const { return headlight_; }
    const qwk::GenValue* speed() const { return speed_; }
    const qwk::GenValue* type() const { return type_; }
    const qwk::GenValue* visibilityLimit() const { return visibilityLimit_; }

  private:
    BindFields bindFields_;
    const qwk::GenValue* avatarSize_;
    const qwk::GenValue* headlight_;
    const qwk::GenValue* speed_;
    const qwk::GenValue* type_;
    const qwk::GenValue* visibilityLimit_;
};

class X3DViewpointData : public X3DBindableData {
  public:
    virtual double getFieldOfView() const = 0;
    virtual qwk::Rotation3D getOrientation() const = 0;
    virtual qwk::Point3D getPosition() const = 0;
    // The world-to-viewer matrix: the inverse orientation after the negated
    // position, so that the viewpoint's position maps to the origin.
    virtual qwk::Matrix4D getViewMatrix() const;
    virtual qwk::Point3D getCenterOfRotation() const = 0;
    virtual std::wstring getDescription() const = 0;

  protected:
    using X3DBindableData::X3DBindableData;
};

class ViewpointData : public X3DViewpointData {
  public:
    explicit ViewpointData(PNode* owner);

    void processEvent(double time, const std::wstring& name, const qwk::GenValue& value, FieldEvent* event);

    double getFieldOfView() const override;
    qwk::Rotation3D getOrientation() const override;
    qwk::Point3D getPosition() const override;
    qwk::Point3D getCenterOfRotation() const override;
    std::wstring getDescription() const override;

  private:
    const qwk::GenValue* fieldOfView_;
    const qwk::GenValue* orientation_;
    const qwk::GenValue* position_;
    const qwk::GenValue* centerOfRotation_;
    const qwk::GenValue* description_;
};

} // namespace vrml
