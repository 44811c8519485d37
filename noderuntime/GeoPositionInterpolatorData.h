// Runtime data of GeoPositionInterpolator: a fraction blends two geographic
// key values, sent as a scene position and in the geo system itself.
#pragma once

#include "runtime/NodePrivData.h"

#include <string>

namespace qwk {
class GenValue;
}

namespace vrml {

class FieldEvent;
class PField;

class GeoPositionInterpolatorData : public NodePrivData {
  public:
    explicit GeoPositionInterpolatorData(PNode* owner);

    // "fraction": clamped and echoed; with key values, "value" gets the blend
    // of the two entries' geocentric positions and then "geovalue" the blend
    // of the entries themselves. Other events take the default handling.
    void processEvent(double eventTime, const std::wstring& eventName, const qwk::GenValue& value,
                      FieldEvent* fieldEvent);

  private:
    PField* geoOrigin_;
    PField* fraction_;
    PField* value_;
    PField* geovalue_;
    const qwk::GenValue* geoSystem_;
    const qwk::GenValue* keyValue_;
    const qwk::GenValue* key_;
};

} // namespace vrml
