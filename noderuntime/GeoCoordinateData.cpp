/*
 * Converts geographic points to geocentric ones with a converter built from the fields at request
 * time, so no cached result can go stale when a field changes.
 */
#include "noderuntime/GeoCoordinateData.h"

#include "base/GeoConverter.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/ListFiller.h"
#include "noderuntime/GeoOriginData.h"
#include "noderuntime/NodeFieldCache.h"

namespace vrml {

GeoCoordinateData::GeoCoordinateData(PNode* owner)
    : X3DCoordinateData(owner), geoOrigin_(cacheField(owner, L"geoOrigin")),
      geoSystem_(cacheValue(owner, L"geoSystem")), point_(cacheValue(owner, L"point"))
{
}

GeoCoordinateData::~GeoCoordinateData() = default;

const qwk::Point3DList* GeoCoordinateData::getPoints()
{
    if (!owner())
        return nullptr;
    const qwk::GeoConverter converter = makeGeoConverter(geoOrigin_, geoSystem_);
    // The previous list is freed before the source is read. A missing source therefore gives an
    // empty list, while null is kept for a missing owner.
    points_ = std::make_unique<qwk::Point3DList>();
    const qwk::Point3DList* source = point_ ? point_->getPoint3DList() : nullptr;
    if (!source)
        return points_.get();
    qwk::ListFiller<qwk::Point3DList, qwk::Point3D> filler(*points_, source->count());
    for (int i = 0; i < source->count(); ++i)
        filler.add(converter.toGeocentric(source->get(i)));
    return points_.get();
}

void GeoCoordinateData::setPoints(const qwk::Point3DList&) {}

} // namespace vrml
