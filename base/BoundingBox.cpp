/*
 * Accumulates axis-aligned boxes from points and other boxes, moves them through transformations,
 * and tests them against a viewing volume. The valid, empty and infinite flags decide whether min
 * and max mean anything, so most box operations check them before touching the corners. The view
 * tests read the corners alone and rely on the caller having brought a usable box into view
 * coordinates. classifyBox combines the two view tests, and their order matters because the first
 * one changes nearZ.
 */
#include "base/BoundingBox.h"

#include "base/ItemLists.h"
#include "base/Matrix4D.h"

#include <algorithm>
#include <cmath>

namespace qwk {

void DBoundingBox::reset()
{
    min = Point3D();
    max = Point3D();
    infinite = false;
    valid = false;
    empty = true;
}

void DBoundingBox::extend(const Point3D& p)
{
    // The first point becomes both corners. Growing from the default corners instead would pull
    // the origin into the box.
    if (!valid || empty) {
        valid = true;
        empty = false;
        infinite = false;
        min = p;
        max = p;
        return;
    }
    if (!infinite)
        growTo(p);
}

void DBoundingBox::growTo(const Point3D& p)
{
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    min.z = std::min(min.z, p.z);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
    max.z = std::max(max.z, p.z);
}

void DBoundingBox::extendByPoints(const Point3DList& points)
{
    const int n = points.count();
    if (n == 0)
        return;
    // extend() sets the flags and seeds the corners, which growTo() relies on. The loop then takes
    // point 0 again, which changes nothing.
    if (!valid || empty)
        extend(points.get(0));
    if (infinite)
        return;
    for (int i = 0; i < n; ++i)
        growTo(points.get(i));
}

void DBoundingBox::unite(const DBoundingBox& b)
{
    if (!b.valid || b.empty)
        return;
    // The copy takes b's flags along with its corners, so an infinite b makes this box infinite
    // too.
    if (empty) {
        *this = b;
        return;
    }
    if (infinite)
        return;
    if (b.infinite) {
        // The corners keep their old finite values; from here on the flag alone tells that the
        // extent is unbounded.
        infinite = true;
        return;
    }
    min.x = std::min(min.x, b.min.x);
    min.y = std::min(min.y, b.min.y);
    min.z = std::min(min.z, b.min.z);
    max.x = std::max(max.x, b.max.x);
    max.y = std::max(max.y, b.max.y);
    max.z = std::max(max.z, b.max.z);
}

void DBoundingBox::translate(const Point3D& d)
{
    if (!isFiniteUsable())
        return;
    min = min + d;
    max = max + d;
}

namespace {

void scaleAxis(double& lo, double& hi, double f)
{
    if (f >= 0.0) {
        lo *= f;
        hi *= f;
    } else {
        // The old low end is saved because lo is overwritten first. Scaling 1..3 by -2 gives lo =
        // -6 and hi = -2.
        const double oldLo = lo;
        lo = f * hi;
        hi = f * oldLo;
    }
}

} // namespace

void DBoundingBox::scale(double sx, double sy, double sz)
{
    if (!isFiniteUsable())
        return;
    scaleAxis(min.x, max.x, sx);
    scaleAxis(min.y, max.y, sy);
    scaleAxis(min.z, max.z, sz);
}

namespace {

// The box's corners through a matrix whose last row is (0, 0, 0, 1), summed
// as Matrix4D::transformPoint sums them, so the result is the same to the
// bit: each product is made once for the two values of its axis, and the
// division by w = 1 is left out. Boxes of every shape of a scene take this
// path at each frame pass.
void transformAffineBox(const double* m, Point3D& min, Point3D& max)
{
    double lo[3];
    double hi[3];
    for (int row = 0; row < 3; ++row) {
        const double* r = m + 4 * row;
        const double xs[2] = {r[0] * min.x, r[0] * max.x};
        const double ys[2] = {r[1] * min.y, r[1] * max.y};
        const double zs[2] = {r[2] * min.z, r[2] * max.z};
        // The bits of i pick the corner: i = 5 takes max x, min y and max z. r[3] is the row's
        // translation.
        for (int i = 0; i < 8; ++i) {
            const double v = xs[i & 1] + ys[(i >> 1) & 1] + zs[(i >> 2) & 1] + r[3];
            lo[row] = i == 0 ? v : std::min(lo[row], v);
            hi[row] = i == 0 ? v : std::max(hi[row], v);
        }
    }
    // Written only after all three rows, since each row reads every component of the old corners.
    min = Point3D(lo[0], lo[1], lo[2]);
    max = Point3D(hi[0], hi[1], hi[2]);
}

} // namespace

void DBoundingBox::transform(const Matrix4D& m)
{
    if (!isFiniteUsable())
        return;
    // The comparison is exact, so a last row that is off by even a rounding error takes the
    // general path below, where transformPoint handles w.
    if (m.m[12] == 0.0 && m.m[13] == 0.0 && m.m[14] == 0.0 && m.m[15] == 1.0) {
        transformAffineBox(m.m, min, max);
        return;
    }
    Point3D lo;
    Point3D hi;
    // All eight corners are needed, as a rotation or projection can make any of them the extreme
    // on some axis.
    for (int i = 0; i < 8; ++i) {
        const Point3D corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const Point3D p = m.transformPoint(corner);
        if (i == 0) {
            lo = p;
            hi = p;
            continue;
        }
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        lo.z = std::min(lo.z, p.z);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
        hi.z = std::max(hi.z, p.z);
    }
    min = lo;
    max = hi;
}

bool DBoundingBox::contains(const Point3D& p) const
{
    if (!valid || empty)
        return false;
    if (infinite)
        return true;
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z;
}

bool DBoundingBox::intersects(const DBoundingBox& b) const
{
    if (!valid || empty || !b.valid)
        return false;
    // Decided before the corners are compared, because an infinite box may hold stale finite ones.
    if (infinite || b.infinite)
        return true;
    return min.x <= b.max.x && b.min.x <= max.x && min.y <= b.max.y && b.min.y <= max.y && min.z <= b.max.z &&
           b.min.z <= max.z;
}

Point3D DBoundingBox::center() const
{
    // Reads the corners without checking any flag, so the result means something only for a valid,
    // non-empty, finite box.
    return (min + max) * 0.5;
}

void BoundingSphere::setFromBox(const DBoundingBox& box)
{
    if (!box.valid) {
        // The centre and radius keep their previous values, so check valid before using them.
        valid = false;
        return;
    }
    valid = true;
    centerPoint = box.center();
    // The sphere reaches the corners, so its radius is half the diagonal: a box from (0,0,0) to
    // (2,4,4) has centre (1,2,2), radiusSquared 9 and radius 3.
    radiusSquared = centerPoint.distanceSquared(box.max);
    radius = std::sqrt(radiusSquared);
}

void Line3D::set(const Point3D& o, const Point3D& d)
{
    origin = o;
    direction = d;
}

void Line3D::setThrough(const Point3D& from, const Point3D& to)
{
    origin = from;
    // Left at full length, so origin + direction is exactly the far point, up to rounding.
    direction = to - from;
}

void ViewBox::copy(const ViewBox& v)
{
    farZ = v.farZ;
    nearZ = v.nearZ;
    slopeX = v.slopeX;
    slopeY = v.slopeY;
}

void ViewBox::set(double fieldOfView, double aspect, double nearDistance, double farDistance)
{
    // Distances are given as positive numbers and negated because the view looks down -z.
    farZ = -farDistance;
    nearZ = -nearDistance;
    // fieldOfView is the full vertical angle in radians. At pi/2 with aspect 2, slopeY is 1 and
    // slopeX is 2.
    slopeY = std::tan(fieldOfView / 2.0);
    slopeX = slopeY * aspect;
}

bool ViewBox::intersectsBox(const DBoundingBox& box)
{
    nearZ = 0.0;
    if (box.min.z > 0.0 || box.max.z < farZ)
        return false;
    // At the deepest point of the box the volume is widest.
    const double z = box.min.z;
    // z is not positive here, so -slopeX * z is the half-width. With slopeX 1 and z = -10 the box
    // is rejected when it ends left of -10 or starts right of 10.
    if (box.max.x - slopeX * z < 0.0 || box.min.x + slopeX * z > 0.0)
        return false;
    if (box.max.y - slopeY * z < 0.0 || box.min.y + slopeY * z > 0.0)
        return false;
    return true;
}

bool ViewBox::containsBox(const DBoundingBox& box) const
{
    if (box.max.z > nearZ || box.min.z < farZ)
        return false;
    // At the nearest point of the box the volume is narrowest.
    const double z = box.max.z;
    // Here both sides must lie within the half-width: with slopeX 1 and z = -4 the box must stay
    // between -4 and 4.
    if (box.min.x - slopeX * z < 0.0 || box.max.x + slopeX * z > 0.0)
        return false;
    if (box.min.y - slopeY * z < 0.0 || box.max.y + slopeY * z > 0.0)
        return false;
    return true;
}

int ViewBox::classifyBox(const DBoundingBox& box)
{
    // This call sets nearZ to 0, so containsBox() then measures against the eye plane rather than
    // the near distance given to set().
    if (!intersectsBox(box))
        return -1;
    return containsBox(box) ? 1 : 0;
}

} // namespace qwk
