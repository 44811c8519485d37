/*
 * Answers a fraction event by finding the two neighbouring key values and blending them twice.
 * acceptFraction decides whether the event goes further and fills in the step, which holds two
 * indices and a weight.
 */
#include "noderuntime/GeoPositionInterpolatorData.h"

#include "base/GeoConverter.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "noderuntime/GeoOriginData.h"
#include "noderuntime/InterpolatorData.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/PField.h"

#include <algorithm>

namespace vrml {

GeoPositionInterpolatorData::GeoPositionInterpolatorData(PNode* owner)
    : NodePrivData(owner), geoOrigin_(cacheField(owner, L"geoOrigin")),
      fraction_(cacheField(owner, L"fraction")), value_(cacheField(owner, L"value")),
      geovalue_(cacheField(owner, L"geovalue")), geoSystem_(cacheValue(owner, L"geoSystem")),
      keyValue_(cacheValue(owner, L"keyValue")), key_(cacheValue(owner, L"key"))
{
}

void GeoPositionInterpolatorData::processEvent(double, const std::wstring& eventName,
                                               const qwk::GenValue& value, FieldEvent* fieldEvent)
{
    KeyStep step;
    if (!acceptFraction(owner(), fraction_, key_, eventName, value, fieldEvent, step))
        return;
    const qwk::Point3DList* values = keyValue_ ? keyValue_->getPoint3DList() : nullptr;
    const int m = values ? values->count() : 0;
    if (m == 0)
        return;
    // Keys beyond the key values take the last value.
    const qwk::Point3D k0 = values->get(std::min(step.i0, m - 1));
    const qwk::Point3D k1 = values->get(std::min(step.i1, m - 1));
    const qwk::GeoConverter converter = makeGeoConverter(geoOrigin_, geoSystem_);
    const qwk::Point3D g0 = converter.toGeocentric(k0);
    const qwk::Point3D g1 = converter.toGeocentric(k1);
    // This blend runs straight between the converted points, so converting the geovalue result
    // need not give the same position. A weight of 0.25 takes 0.75 of the first entry.
    if (value_)
        value_->setVec3Coords((1.0 - step.t) * g0 + step.t * g1);
    if (geovalue_)
        geovalue_->setVec3Coords((1.0 - step.t) * k0 + step.t * k1);
}

} // namespace vrml
