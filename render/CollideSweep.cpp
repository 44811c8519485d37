/*
 * Moves an avatar along z in a frame where the eye starts at the origin. setup must come first,
 * since it empties the triangle list; the caller then collects triangles, clips them to the
 * corridor and calls advance for each step. The two offsets carry the position from one advance to
 * the next.
 */
#include "render/CollideSweep.h"

#include <cmath>

namespace vrml {

namespace {

// The step fractions are single-precision values widened to double.
const double kClimbFraction = static_cast<double>(0.01f);
const double kStepAheadFraction = static_cast<double>(0.1f);

} // namespace

void CollideSweep::setup(double r, double h, double st, double length, bool towards, bool terrain,
                         const qwk::Matrix4D& view, const qwk::Matrix4D& viewer)
{
    terrainFollowing = terrain;
    towardsNegZ = towards;
    viewMatrix = view;
    radius = r;
    // The height is never below the radius: radius 0.25 with height 0.1 gives 0.25.
    height = r > h ? r : h;
    stepHeight = st;
    floor = height * -10000.0;
    verticalOffset = 0.0;
    forwardOffset = 0.0;
    triangles.clear();

    sweepBox.reset();
    // With terrain following the box reaches down to the floor, so ground far below the feet is
    // included. Its far end lies one radius beyond the length, where the body's front would touch.
    const double bottom = terrain ? floor : -height;
    const double top = stepHeight + radius;
    if (towards) {
        sweepBox.extend(qwk::Point3D(-radius, bottom, -(radius + length)));
        sweepBox.extend(qwk::Point3D(radius, top, 0.0));
    } else {
        sweepBox.extend(qwk::Point3D(-radius, bottom, 0.0));
        sweepBox.extend(qwk::Point3D(radius, top, length + radius));
    }
    worldBox = sweepBox;
    worldBox.transform(viewer);
}

void CollideSweep::clipToCorridor()
{
    ClipTriangles inBand;
    clipBandX(triangles, -radius, radius, inBand);
    ClipTriangles corridor;
    clipBandZ(inBand, sweepBox.min.z, sweepBox.max.z, corridor);
    triangles = std::move(corridor);
}

double CollideSweep::nearestZ(const ClipTriangles& zone, double start) const
{
    return towardsNegZ ? zone.points.maxZ(start) : zone.points.minZ(start);
}

// s only counts when there are no triangles; otherwise towardsNegZ gives the direction, so the two
// must agree.
double CollideSweep::advance(double t, double s, bool& blocked)
{
    blocked = false;
    if (triangles.empty()) {
        forwardOffset += s * t;
        return t;
    }
    double e = verticalOffset;
    const double f = e - height;
    const double r = radius;
    const double start = forwardOffset;

    // The window: one radius around the avatar, widened by the step ahead.
    const double windowEnd = towardsNegZ ? start - r - t : start + r + t;
    ClipTriangles window;
    if (towardsNegZ)
        clipBandZ(triangles, windowEnd, start + r, window);
    else
        clipBandZ(triangles, start - r, windowEnd, window);

    ClipTriangles ground;
    clipTrianglesMaxY(window, f, ground);

    // Surfaces up to k above the feet count neither as step nor as obstacle. stepHeight is raised
    // to at least k to keep the step band from turning inside out.
    const double k = kClimbFraction * height;
    if (k > stepHeight)
        stepHeight = k;
    const double st = stepHeight;

    // With height 1.6, radius 0.25, step height 0.75 and e = 0, the feet are at -1.6: steps lie
    // from about -1.584 to -0.85, obstacles from there to 0.25 and the head zone from there to
    // 1.0.
    ClipTriangles body;
    clipBandY(window, f + k, e + r + st, body);
    ClipTriangles stepZone;
    clipBandY(body, f + k, f + st, stepZone);
    ClipTriangles obstacleZone;
    clipBandY(body, f + st, e + r, obstacleZone);
    ClipTriangles headZone;
    clipBandY(body, e + r, e + r + st, headZone);

    double next = e;
    // Without ground points nothing is found down to the floor: the eye stays.
    if (terrainFollowing && !ground.empty()) {
        const double g = ground.points.maxY(floor - height);
        // Ground is clipped at the feet, so this only lowers the eye, by at most five heights per
        // call: at height 1.6, ground at -10 asks for -8.4 but gives -8.
        next = std::max(g + height, e - 5.0 * height);
    }
    const double headLimit = headZone.points.minY(e + r + height + st) - height;
    const double stepZ = nearestZ(stepZone, windowEnd);
    const double obstacleZ = nearestZ(obstacleZone, windowEnd);
    const double toward = towardsNegZ ? r : -r;

    // Exact comparison works because nearestZ returns windowEnd itself when nothing is nearer.
    // Adding toward then cancels the radius: start 0 and t 0.1 end at -0.1 towards negative z.
    if (stepZ == windowEnd && obstacleZ == windowEnd) {
        e = next;
        forwardOffset = obstacleZ + toward;
    } else if (nearer(stepZ, obstacleZ)) {
        double cut = obstacleZ;
        const double headZ = nearestZ(headZone, windowEnd);
        if (nearer(headZ, cut))
            cut = headZ;
        ClipTriangles before;
        if (towardsNegZ)
            clipTrianglesMinZ(stepZone, cut, before);
        else
            clipTrianglesMaxZ(stepZone, cut, before);
        // Only the part of the step before the nearest obstacle or head hit sets the height to
        // climb to.
        const double onStep = before.points.maxY(f) + height;
        const double ahead = kStepAheadFraction * r;
        // Stopping one radius before the step makes this test fail on the next call, which can
        // then climb.
        const bool farAhead = towardsNegZ ? stepZ + r < start - ahead : stepZ - r > start + ahead;
        if (farAhead) {
            // Walk up to one radius before the step first.
            e = next;
            forwardOffset = stepZ + toward;
        } else if (onStep + r > headLimit) {
            blocked = true;
            forwardOffset = stepZ + toward;
        } else if (cut != windowEnd) {
            // Something stands behind the step within the window.
            blocked = true;
        } else {
            e = onStep;
            forwardOffset = cut + toward;
        }
    } else {
        // Also taken when step and obstacle share the same z, as with a wall rising through both
        // bands.
        e = next;
        // One radius from the obstacle, and never behind the starting point.
        if (towardsNegZ && obstacleZ + r < 0.0)
            forwardOffset = obstacleZ + r;
        else if (!towardsNegZ && obstacleZ - r > 0.0)
            forwardOffset = obstacleZ - r;
        blocked = true;
    }
    verticalOffset = e;
    return std::fabs(forwardOffset - start);
}

} // namespace vrml
