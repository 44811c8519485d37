// Runtime data of GeoTouchSensor: it reports the pointer passing over its
// geometry, and nothing else (no button reaction, no hit outputs).
#pragma once

#include "noderuntime/PointingSensorData.h"

namespace vrml {

class GeoTouchSensorData : public X3DPointingSensorData {
  public:
    using X3DPointingSensorData::X3DPointingSensorData;

    // No effect: isActive, touchTime and the hit outputs are never sent.
    void buttonEvent(double time, bool over, bool pressed, const qwk::Point3D& hitPoint,
                     const qwk::Point3D& hitNormal, const qwk::Point3D& hitTexCoord,
                     const qwk::Matrix4D& m) override;
    // isOver := over when it differs from the current value.
    void pointerMove(double time, bool over, const qwk::Point3D& rayStart, const qwk::Point3D& rayEnd,
                     const qwk::Matrix4D& m) override;
};

} // namespace vrml
