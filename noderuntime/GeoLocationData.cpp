/*
 * Caches the node's local matrix and its inverse behind one dirty flag. invalidateMatrix sets the
 * flag, getMatrix computes both matrices again when it is set, and updateRenderNode passes the
 * pair on to the render node.
 */
#include "noderuntime/GeoLocationData.h"

#include "base/GeoConverter.h"
#include "base/PWorldTime.h"
#include "docmodel/GenValue.h"
#include "noderuntime/GeoOriginData.h"
#include "noderuntime/NodeFieldCache.h"
#include "render/GroupingNodes.h"

namespace vrml {

GeoLocationData::GeoLocationData(PNode* owner)
    : X3DLocationBaseData(owner), geoOrigin_(cacheField(owner, L"geoOrigin")),
      geoSystem_(cacheValue(owner, L"geoSystem")), geoCoords_(cacheValue(owner, L"geoCoords"))
{
}

void GeoLocationData::invalidateMatrix()
{
    X3DLocationBaseData::invalidateMatrix();
    matrixDirty = true;
}

const qwk::Matrix4D& GeoLocationData::getMatrix()
{
    if (matrixDirty) {
        const qwk::GeoConverter converter = makeGeoConverter(geoOrigin_, geoSystem_);
        converter.setLocalFrame(geoCoords_ ? geoCoords_->getPoint3D() : qwk::Point3D(), localMatrix);
        inverseMatrix.setInverse(localMatrix);
        matrixDirty = false;
    }
    return localMatrix;
}

void GeoLocationData::updateRenderNode(RenderNode* node)
{
    if (!owner())
        return;
    auto* location = dynamic_cast<RnGeoLocation*>(node);
    if (!location)
        return;
    location->timeStamp = qwk::PWorldTime::systemSeconds();
    // getMatrix has to run before inverseMatrix is read, because it is what brings the inverse up
    // to date.
    const qwk::Matrix4D& matrix = getMatrix();
    location->setMatrix(matrix, inverseMatrix);
    location->clearChangeFlags();
}

} // namespace vrml
