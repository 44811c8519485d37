/*
 * Turns a grid of heights into geocentric points for the elevation grid base class. buildPoints is
 * the base class's way in and only forwards to buildGridPoints, which checks the sizes, builds a
 * converter and converts one point per height. The fields read here beyond the base class's
 * arguments are the ones onFieldChanged tests first.
 */
#include "noderuntime/GeoElevationGridData.h"

#include "base/GeoConverter.h"
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/ListFiller.h"
#include "noderuntime/GeoOriginData.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"

#include <cstdint>

namespace vrml {

GeoElevationGridData::GeoElevationGridData(PNode* owner)
    : ElevationGridData(owner), geoOrigin_(cacheField(owner, L"geoOrigin")),
      geoSystem_(cacheValue(owner, L"geoSystem")), geoGridOrigin_(cacheValue(owner, L"geoGridOrigin")),
      yScale_(cacheValue(owner, L"yScale"))
{
}

bool GeoElevationGridData::buildGridPoints(qwk::Point3DList& points, int columns, int rows,
                                           const qwk::DoubleList* heights, double xSpacing,
                                           double zSpacing) const
{
    // This test comes before the one for an empty grid, so a missing height list fails even with
    // zero columns, and points keeps its old content.
    if (!heights)
        return false;
    if (columns <= 0 || rows <= 0) {
        points.clear();
        return true;
    }
    // Both dimensions come from a file: the product and every index are
    // formed in 64 bits, so no product can wrap below the list's length.
    const int64_t x = columns;
    const int64_t z = rows;
    // Surplus heights are accepted and ignored: a grid of 3 by 2 needs 6, so 5 fail and 7 pass.
    if (heights->count() < x * z)
        return false;
    const qwk::GeoConverter converter = makeGeoConverter(geoOrigin_, geoSystem_);
    const qwk::Point3D origin = geoGridOrigin_ ? geoGridOrigin_->getPoint3D() : qwk::Point3D();
    const double yScale = yScale_ ? yScale_->getDouble() : 1.0;
    points.clear();
    qwk::ListFiller<qwk::Point3DList, qwk::Point3D> filler(points, x * z);
    for (int64_t r = 0; r < z; ++r)
        for (int64_t c = 0; c < x; ++c) {
            // With 3 columns, row 1 and column 2 read height 5. Column spacing 10 and row spacing
            // 30 then add (30, 20, height) to the origin. The cast cannot truncate, as the index
            // is below the count checked above.
            const double height = heights->get(static_cast<int>(r * x + c)) * yScale;
            filler.add(converter.toGeocentric(
                qwk::Point3D(origin.x + r * zSpacing, origin.y + c * xSpacing, origin.z + height)));
        }
    return true;
}

bool GeoElevationGridData::buildPoints(qwk::Point3DList& points, int columns, int rows,
                                       const qwk::DoubleList* heights, double xSpacing, double zSpacing)
{
    return buildGridPoints(points, columns, rows, heights, xSpacing, zSpacing);
}

void GeoElevationGridData::onFieldChanged(RenderNode* geometryNode, const std::wstring& fieldName)
{
    // These place every grid point anew.
    if (rebuildMeshOnChange(geometryNode, fieldName,
                            {L"geoOrigin", L"geoSystem", L"geoGridOrigin", L"yScale"}))
        return;
    ElevationGridData::onFieldChanged(geometryNode, fieldName);
}

} // namespace vrml
