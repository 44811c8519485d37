// Runtime data of GeoOrigin, and the converter set-up every geospatial node
// makes afresh for each conversion from its "geoOrigin" and "geoSystem".
#pragma once

#include "base/GeoConverter.h"
#include "runtime/NodePrivData.h"

#include <memory>

namespace qwk {
class AGeoOrigin;
class GenValue;
} // namespace qwk

namespace vrml {

class PField;

class GeoOriginData : public NodePrivData {
  public:
    explicit GeoOriginData(PNode* owner);

    const qwk::GenValue* geoSystem() const { return geoSystem_; }
    const qwk::GenValue* geoCoords() const { return geoCoords_; }
    const qwk::GenValue* rotateYUp() const { return rotateYUp_; }

  private:
    const qwk::GenValue* geoSystem_;
    const qwk::GenValue* geoCoords_;
    const qwk::GenValue* rotateYUp_;
};

// The origin a "geoOrigin" field's node describes; the default origin when
// the field holds no GeoOrigin.
std::unique_ptr<qwk::AGeoOrigin> createGeoOrigin(PNode* node);

// The converter of a geospatial node: the origin of its "geoOrigin" field and
// the geo system of its "geoSystem" value (the default system when absent).
qwk::GeoConverter makeGeoConverter(const PField* geoOrigin, const qwk::GenValue* geoSystem);

} // namespace vrml
