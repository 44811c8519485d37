// Runtime data of the pointing-device sensors (TouchSensor, PlaneSensor,
// CylinderSensor, SphereSensor): button events, drags and their input handler.
#pragma once

#include "base/Points.h"
#include "base/Rotation3D.h"
#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
struct Matrix4D;
} // namespace qwk

namespace vrml {

class FieldEvent;
class PField;
class RenderNode;

// The fields every pointing-device sensor shares, and the rules built on them.
class PointingSensorFields {
  public:
    explicit PointingSensorFields(PNode* owner);

    bool enabled() const;
    bool isActive() const;
    bool isOver() const;
    // The common guard of button events and drags: a running world and an
    // enabled sensor.
    bool accepts(PNode* owner) const;
    void sendActive(bool v) const;
    // isOver := over when it differs from the current value.
    void sendOverChange(bool over) const;
    // "enabled": an active sensor turned off ends its activation first (and
    // no offset is applied); other events take the default handling.
    void processEvent(PNode* owner, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent) const;
    // The render node's enabled flag.
    void updateRenderNode(RenderNode* node) const;

  private:
    const qwk::GenValue* enabledValue_;
    const qwk::GenValue* isActiveValue_;
    const qwk::GenValue* isOverValue_;
    PField* enabled_;
    PField* isActive_;
    PField* isOver_;
};

// What the four sensor kinds share: their common fields, the input handler,
// the render update, and the two pointer entries each kind answers.
class X3DPointingSensorData : public NodePrivData {
  public:
    explicit X3DPointingSensorData(PNode* owner);

    virtual void buttonEvent(double time, bool over, bool pressed, const qwk::Point3D& hitPoint,
                             const qwk::Point3D& hitNormal, const qwk::Point3D& hitTexCoord,
                             const qwk::Matrix4D& m) = 0;
    // The pointer moved: a drag for the drag sensors, hover for a TouchSensor.
    virtual void pointerMove(double time, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
                             const qwk::Matrix4D& m) = 0;
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);
    void updateRenderNode(RenderNode* node) { common.updateRenderNode(node); }

    PointingSensorFields common;
};

class TouchSensorData : public X3DPointingSensorData {
  public:
    explicit TouchSensorData(PNode* owner);

    void buttonEvent(double time, bool over, bool pressed, const qwk::Point3D& hitPoint,
                     const qwk::Point3D& hitNormal, const qwk::Point3D& hitTexCoord,
                     const qwk::Matrix4D& m) override;
    void pointerMove(double time, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
                     const qwk::Matrix4D& m) override;

  private:
    PField* touchTime_;
    PField* hitPoint_;
};

// What the three drag sensors share: a press starts the drag where the
// pointer hit, a release ends it and, with "autoOffset", keeps the dragged
// value as the offset; a pointer move while pressed drags.
class X3DDragSensorData : public X3DPointingSensorData {
  public:
    explicit X3DDragSensorData(PNode* owner);

    void buttonEvent(double time, bool over, bool pressed, const qwk::Point3D& hitPoint,
                     const qwk::Point3D& hitNormal, const qwk::Point3D& hitTexCoord,
                     const qwk::Matrix4D& m) final;
    void pointerMove(double time, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
                     const qwk::Matrix4D& m) final
    {
        drag(time, over, rayStart, rayEnd, m);
    }
    virtual void drag(double time, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
                      const qwk::Matrix4D& m) = 0;
    qwk::Point3D pressPoint{0.0, 0.0, 0.0};

  protected:
    // The sensor's own steps of a press, isActive TRUE among them.
    virtual void startDrag(const qwk::Point3D& hitPoint, const qwk::Matrix4D& m) = 0;
    // Copies the dragged value into "offset", which the sensor has.
    virtual void keepOffset() = 0;

    const qwk::GenValue* autoOffsetValue_;
    PField* offset_;
    PField* trackPoint_;
};

class PlaneSensorData : public X3DDragSensorData {
  public:
    explicit PlaneSensorData(PNode* owner);

    void drag(double time, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
              const qwk::Matrix4D& m) override;
    qwk::Point3D startOffset{0.0, 0.0, 0.0};

  private:
    void startDrag(const qwk::Point3D& hitPoint, const qwk::Matrix4D& m) override;
    void keepOffset() override;

    const qwk::GenValue* translationValue_;
    const qwk::GenValue* offsetValue_;
    const qwk::GenValue* minPositionValue_;
    const qwk::GenValue* maxPositionValue_;
    PField* translation_;
};

class CylinderSensorData : public X3DDragSensorData {
  public:
    explicit CylinderSensorData(PNode* owner);

    void drag(double time, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
              const qwk::Matrix4D& m) override;
    double radius = 0.0;
    double startOffset = 0.0;
    bool diskMode = true;

  private:
    void startDrag(const qwk::Point3D& hitPoint, const qwk::Matrix4D& m) override;
    void keepOffset() override;

    const qwk::GenValue* rotationValue_;
    const qwk::GenValue* offsetValue_;
    const qwk::GenValue* diskAngleValue_;
    const qwk::GenValue* minAngleValue_;
    const qwk::GenValue* maxAngleValue_;
    PField* rotation_;
};

class SphereSensorData : public X3DDragSensorData {
  public:
    explicit SphereSensorData(PNode* owner);

    void drag(double time, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
              const qwk::Matrix4D& m) override;
    double radius = 1.0;
    qwk::Rotation3D startRotation;

  private:
    void startDrag(const qwk::Point3D& hitPoint, const qwk::Matrix4D& m) override;
    void keepOffset() override;

    const qwk::GenValue* rotationValue_;
    const qwk::GenValue* offsetValue_;
    PField* rotation_;
};

// Brings a drag angle into [minAngle, maxAngle] by whole turns, then clamps
// it; limits with minAngle > maxAngle leave it free. Whole turns are counted
// by division, so limits of any size answer at once.
double limitCylinderAngle(double angle, double minAngle, double maxAngle);

} // namespace vrml
