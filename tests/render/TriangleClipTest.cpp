#include "render/TriangleClip.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace vrml;

namespace {

using ClipFn = void (*)(const ClipTriangles&, double, ClipTriangles&);

struct Member {
    const char* name;
    ClipFn clip;
    int axis;
    bool keepBelow;
};

const Member kMembers[] = {
    {"clipTrianglesMaxX", clipTrianglesMaxX, 0, true}, {"clipTrianglesMinX", clipTrianglesMinX, 0, false},
    {"clipTrianglesMaxY", clipTrianglesMaxY, 1, true}, {"clipTrianglesMinY", clipTrianglesMinY, 1, false},
    {"clipTrianglesMaxZ", clipTrianglesMaxZ, 2, true}, {"clipTrianglesMinZ", clipTrianglesMinZ, 2, false},
};

double along(const qwk::Point3D& p, int axis)
{
    return p.component(axis);
}

// A point whose coordinate on the axis is c; the other two tell the corners apart.
qwk::Point3D onAxis(int axis, double c, int corner)
{
    const double others[3][2] = {{0.0, 5.0}, {4.0, 1.0}, {7.0, 2.0}};
    qwk::Point3D p;
    double* out[3] = {&p.x, &p.y, &p.z};
    *out[axis] = c;
    *out[(axis + 1) % 3] = others[corner][0];
    *out[(axis + 2) % 3] = others[corner][1];
    return p;
}

RnShape* fakeShape()
{
    static char slot;
    return reinterpret_cast<RnShape*>(&slot);
}

ClipTriangles triangle(int axis, const std::array<double, 3>& c)
{
    ClipTriangles t;
    t.add(fakeShape(), onAxis(axis, c[0], 0), onAxis(axis, c[1], 1), onAxis(axis, c[2], 2));
    return t;
}

} // namespace

// Each case is given for the Max members with the plane at 0; the Min members
// see the mirrored coordinates, so the counts are the same.
TEST(TriangleClip, EveryMemberKeepsItsSideOfThePlane)
{
    struct Case {
        const char* name;
        std::array<double, 3> coords;
        int pieces;
        bool unchanged; // the one piece is the input triangle itself
    };
    const Case cases[] = {
        {"wholly inside", {-3, -2, -1}, 1, true},
        {"wholly outside", {1, 2, 3}, 0, false},
        {"lying in the plane", {0, 0, 0}, 1, true},
        {"touching the plane at one vertex", {0, 1, 2}, 0, false},
        {"one vertex inside", {-1, 1, 2}, 1, false},
        {"two vertices inside", {-2, -1, 1}, 2, false},
        {"inside with one vertex in the plane", {-2, -1, 0}, 1, true},
    };
    for (const Member& m : kMembers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.name) + ": " + c.name);
            const double sign = m.keepBelow ? 1.0 : -1.0;
            const ClipTriangles in =
                triangle(m.axis, {sign * c.coords[0], sign * c.coords[1], sign * c.coords[2]});
            ClipTriangles out;
            m.clip(in, 0.0, out);
            ASSERT_EQ(out.count(), c.pieces);
            ASSERT_EQ(out.points.count(), 3 * c.pieces);
            for (int i = 0; i < out.count(); ++i)
                EXPECT_EQ(out.shapes[size_t(i)], fakeShape());
            for (int i = 0; i < out.points.count(); ++i) {
                const double v = along(out.points.get(i), m.axis);
                EXPECT_TRUE(m.keepBelow ? v <= 0.0 : v >= 0.0) << "point " << i << " at " << v;
            }
            if (c.unchanged) {
                // Sorted on the axis, but the same three corners.
                for (int corner = 0; corner < 3; ++corner) {
                    bool found = false;
                    for (int i = 0; i < 3; ++i)
                        found = found || out.points.get(i) == in.points.get(corner);
                    EXPECT_TRUE(found) << "corner " << corner;
                }
            }
            EXPECT_EQ(in.count(), 1) << "the input is kept";
        }
    }
}

TEST(TriangleClip, CutPointsLieOnTheEdgesAtThePlane)
{
    // Max on x at 0 of (-1, 1, 3): the kept vertex and the points a half and
    // a quarter of the way along its two edges.
    ClipTriangles in;
    in.add(fakeShape(), {-1, 0, 0}, {1, 2, 0}, {3, 0, 4});
    ClipTriangles out;
    clipTrianglesMaxX(in, 0.0, out);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out.points.get(0), qwk::Point3D(-1, 0, 0));
    EXPECT_EQ(out.points.get(1), qwk::Point3D(0, 1, 0));
    EXPECT_EQ(out.points.get(2), qwk::Point3D(0, 0, 1));
}

TEST(TriangleClip, EqualCoordinatesKeepTheirOrder)
{
    // Two corners inside at the same coordinate. Sorted ascending they keep
    // their order; the Max side starts both pieces from the first of them and
    // closes the second piece with the other, the Min side works on the
    // order reversed end for end.
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        const double sign = m.keepBelow ? 1.0 : -1.0;
        const ClipTriangles in = triangle(m.axis, {sign * -1.0, sign * 1.0, sign * -1.0});
        ClipTriangles out;
        m.clip(in, 0.0, out);
        ASSERT_EQ(out.count(), 2);
        const qwk::Point3D first = in.points.get(m.keepBelow ? 0 : 2);
        const qwk::Point3D second = in.points.get(m.keepBelow ? 2 : 0);
        EXPECT_EQ(out.points.get(0), first);
        EXPECT_EQ(out.points.get(3), first);
        EXPECT_EQ(out.points.get(5), second);
    }
}

TEST(TriangleClip, BandsKeepThePartBetweenTheirBounds)
{
    using BandFn = void (*)(const ClipTriangles&, double, double, ClipTriangles&);
    const struct {
        const char* name;
        BandFn clip;
        int axis;
    } bands[] = {{"clipBandX", clipBandX, 0}, {"clipBandY", clipBandY, 1}, {"clipBandZ", clipBandZ, 2}};
    struct Case {
        const char* name;
        std::array<double, 3> coords;
        bool kept;
    };
    const Case cases[] = {
        {"inside", {-0.5, 0.0, 0.5}, true},
        {"below", {-4, -3, -2}, false},
        {"above", {2, 3, 4}, false},
        {"across both bounds", {-3, 0, 3}, true},
        {"in the upper bound", {1, 1, 1}, true},
    };
    for (const auto& band : bands) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(band.name) + ": " + c.name);
            ClipTriangles out;
            band.clip(triangle(band.axis, c.coords), -1.0, 1.0, out);
            EXPECT_EQ(!out.empty(), c.kept);
            for (int i = 0; i < out.points.count(); ++i) {
                const double v = along(out.points.get(i), band.axis);
                EXPECT_TRUE(v >= -1.0 && v <= 1.0) << "point " << i << " at " << v;
            }
        }
        ClipTriangles none;
        band.clip(ClipTriangles(), -1.0, 1.0, none);
        EXPECT_TRUE(none.empty()) << band.name << ": an empty input gives nothing";
    }
}
