/*
 * Builds surfaces by carrying one path along another. Each triangle build fills the two paths of a
 * local extrude surface from the linked curve nodes; writeSurface then samples it and passes the
 * grid to the base class's writer. The paths live only for that build, so the curves are read
 * again at the next one.
 */
#include "noderuntime/NurbsSweptData.h"

#include "base/ItemLists.h"
#include "geometry/BgInd.h"
#include "geometry/NurbsExtrudeSurface.h"
#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/NurbsCurveData.h"
#include "noderuntime/NurbsFields.h"
#include "runtime/PNode.h"

namespace vrml {

NurbsExtrudedData::NurbsExtrudedData(PNode* owner, const wchar_t* sectionName)
    : NurbsSurfaceBaseData(owner), section_(cacheField(owner, sectionName)),
      trajectory_(cacheField(owner, L"trajectoryCurve")), solid_(cacheValue(owner, L"solid")),
      ccw_(cacheValue(owner, L"ccw"))
{
}

bool NurbsExtrudedData::isCcw() const
{
    return boolOf(ccw_);
}

bool NurbsExtrudedData::isSolid() const
{
    return boolOf(solid_);
}

void NurbsExtrudedData::writeSurface(qwk::BgInd& triangles, const qwk::NurbsExtrudeSurface& surface,
                                     int sectionTessellation, int trajectoryTessellation)
{
    qwk::Point3DList points;
    qwk::Point3DList normals;
    int uCount = 0;
    int vCount = 0;
    surface.tessellate(points, normals, uCount, vCount, sectionTessellation, trajectoryTessellation);
    writeGrid(triangles, points, normals, uCount, vCount, nullptr);
}

NurbsSweptSurfaceData::NurbsSweptSurfaceData(PNode* owner) : NurbsExtrudedData(owner, L"crossSectionCurve") {}

void NurbsSweptSurfaceData::buildTriangleIndices(qwk::BgInd& triangles)
{
    // The old triangles go first, so a refused curve leaves an empty list.
    triangles.clear();
    qwk::NurbsExtrudeSurface surface;
    int sectionTessellation = 0;
    if (!fillPlaneContour(sfNodeOf(section_), surface.crossSection(), sectionTessellation))
        return;
    // The trajectory must be a NurbsCurve; a 2D curve linked in directly is refused.
    PNode* path = sfNodeOf(trajectory_);
    if (!isNodeOfKind(path, L"NurbsCurve", kNurbsCurveNode))
        return;
    // The cast relies on the kind check above, as the runtime rows give a NurbsCurve node
    // NurbsCurveData as its private data.
    auto* curve = static_cast<NurbsCurveData*>(path->getPrivData());
    if (!curve)
        return;
    // A curve without points adds nothing here, and the surface is then tessellated with an empty
    // trajectory.
    curve->fillContour(surface.trajectory());
    writeSurface(triangles, surface, sectionTessellation, curve->tessellation());
}

NurbsSwungSurfaceData::NurbsSwungSurfaceData(PNode* owner) : NurbsExtrudedData(owner, L"profileCurve") {}

void NurbsSwungSurfaceData::buildTriangleIndices(qwk::BgInd& triangles)
{
    triangles.clear();
    qwk::NurbsExtrudeSurface surface;
    int profileTessellation = 0;
    int trajectoryTessellation = 0;
    // The trajectory is read only if the profile was accepted. Each path keeps its own
    // tessellation value, so a polyline's 0 does not affect the other.
    if (!fillPlaneContour(sfNodeOf(section_), surface.crossSection(), profileTessellation) ||
        !fillPlaneContour(sfNodeOf(trajectory_), surface.trajectory(), trajectoryTessellation))
        return;
    writeSurface(triangles, surface, profileTessellation, trajectoryTessellation);
}

} // namespace vrml
