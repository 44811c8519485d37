/*
 * Converts the viewpoint's position at every call with a converter built from the current fields,
 * so this class keeps no converted copy.
 */
#include "noderuntime/GeoViewpointData.h"

#include "base/GeoConverter.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "noderuntime/GeoOriginData.h"
#include "noderuntime/NodeFieldCache.h"

namespace vrml {

GeoViewpointData::GeoViewpointData(PNode* owner)
    : ViewpointData(owner), geoOrigin_(cacheField(owner, L"geoOrigin")),
      geoSystem_(cacheValue(owner, L"geoSystem")), position_(cacheValue(owner, L"position"))
{
}

qwk::Point3D GeoViewpointData::getPosition() const
{
    if (!owner())
        return qwk::Point3D();
    const qwk::GeoConverter converter = makeGeoConverter(geoOrigin_, geoSystem_);
    // An absent position value still goes through the converter as a default point; only a missing
    // owner skips the conversion.
    return converter.toGeocentric(position_ ? position_->getPoint3D() : qwk::Point3D());
}

qwk::Point3D GeoViewpointData::getCenterOfRotation() const
{
    return qwk::Point3D(0.0, 0.0, 0.0);
}

} // namespace vrml
