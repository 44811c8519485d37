/*
 * Turns a geospatial node's origin and system fields into a converter. makeGeoConverter takes the
 * node out of the field, createGeoOrigin reads that node's data into a new origin object, and the
 * object is handed to the converter's constructor.
 */
#include "noderuntime/GeoOriginData.h"

#include "base/AGeoOrigin.h"
#include "base/Points.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/PNode.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

} // namespace

GeoOriginData::GeoOriginData(PNode* owner)
    : NodePrivData(owner), geoSystem_(cacheValue(owner, L"geoSystem")),
      geoCoords_(cacheValue(owner, L"geoCoords")), rotateYUp_(cacheValue(owner, L"rotateYUp"))
{
}

std::unique_ptr<qwk::AGeoOrigin> createGeoOrigin(PNode* node)
{
    // The catalogue lets only GeoOrigin into the field; an instance answers
    // with the data of its body's node.
    auto* data = node ? dynamic_cast<GeoOriginData*>(node->getPrivData()) : nullptr;
    // A null node, data of another class, data without an owner and an owner of another type all
    // end in the default origin, so callers never get null.
    if (!data || !data->owner() || data->owner()->typeId() != NodeType::GeoOrigin)
        return std::make_unique<qwk::AGeoOrigin>();
    // Absent values fall back one by one: rotateYUp to false, the geo system to a null list.
    const qwk::Point3D coords = data->geoCoords() ? data->geoCoords()->getPoint3D() : qwk::Point3D();
    const bool rotateYUp = data->rotateYUp() && data->rotateYUp()->getBool();
    return std::make_unique<qwk::AGeoOrigin>(data->geoSystem() ? data->geoSystem()->getStringList() : nullptr,
                                             coords, rotateYUp);
}

qwk::GeoConverter makeGeoConverter(const PField* geoOrigin, const qwk::GenValue* geoSystem)
{
    return qwk::GeoConverter(createGeoOrigin(sfNodeOf(geoOrigin)),
                             geoSystem ? geoSystem->getStringList() : nullptr);
}

} // namespace vrml
