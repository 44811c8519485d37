#include "base/Matrix4D.h"
#include "base/Rotation3D.h"
#include "geometry/PathMatrix.h"
#include "noderuntime/GroupingData.h"
#include "render/GroupingNodes.h"

#include <cmath>

namespace vrml {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool allNearZero(const qwk::Point3D& p)
{
    return std::fabs(p.x) <= qwk::kGeomTolerance && std::fabs(p.y) <= qwk::kGeomTolerance &&
           std::fabs(p.z) <= qwk::kGeomTolerance;
}

// p less its component along the unit axis a, normalised.
qwk::Point3D acrossAxis(const qwk::Point3D& p, const qwk::Point3D& a)
{
    qwk::Point3D r = p - a * p.dot(a);
    r.normalize();
    return r;
}

} // namespace

void RnBillboard::computeRotation(qwk::Matrix4D& out, const qwk::Point3D& axis,
                                  const qwk::Matrix4D& pathMatrix, const qwk::Matrix4D& viewMatrix) const
{
    out.setIdentity();
    qwk::UserNavPathMatrix viewer(viewMatrix, pathMatrix);
    if (allNearZero(axis)) {
        // Screen-aligned: the billboard turns with the viewer.
        out.setRotation(viewer.viewerOrientation());
        return;
    }
    qwk::Point3D a = axis;
    a.normalize();
    const qwk::Point3D e = acrossAxis(viewer.viewToLocal(qwk::Point3D(0.0, 0.0, 0.0)), a);
    if (allNearZero(e))
        return; // the viewer stands on the axis
    const qwk::Point3D z1 = acrossAxis(qwk::Point3D(0.0, 0.0, 1.0), a);
    const qwk::Point3D z2 = acrossAxis(e, a);
    qwk::Point3D cross;
    cross.setCross(z1, z2);
    const double s = cross.dot(a);
    const double angle = z1.dot(z2) >= 0.0 ? std::asin(s) : kPi - std::asin(s);
    out.setRotation(qwk::Rotation3D(a, angle));
    // The field reads the normalised axis from the first computed frame on.
    BillboardData::sendAxisOfRotation(owner(), a);
}

} // namespace vrml
