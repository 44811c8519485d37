// Generated simple polygons of many shapes, in both windings, turned into
// arbitrary planes, listed from arbitrary corners and with repeated points,
// must all be cut into exactly N - 2 triangles that tile them.
#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "geometry/Triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace qwk {
namespace {

using Polygon2 = std::vector<Point2D>;

// Shoelace sum, positive for counter-clockwise order. The modulo closes the outline from the last
// corner to the first. The unit square from the origin adds 0 + 1 + 1 + 0 = 2, halved to 1.
double signedArea(const Polygon2& p)
{
    double a = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point2D& s = p[i];
        const Point2D& t = p[(i + 1) % p.size()];
        a += s.x * t.y - t.x * s.y;
    }
    return a / 2.0;
}

Polygon2 convexPolygon(std::mt19937& rng)
{
    const int n = std::uniform_int_distribution<int>(3, 40)(rng);
    std::uniform_real_distribution<double> angle(0.0, 2 * M_PI);
    std::vector<double> a(n);
    for (double& x : a)
        x = angle(rng);
    // Points on the unit circle in order of angle form a convex, counter-clockwise polygon.
    std::sort(a.begin(), a.end());
    // Equal angles would give equal points, which place() would count as separate corners.
    a.erase(std::unique(a.begin(), a.end()), a.end());
    Polygon2 p;
    for (const double t : a)
        p.emplace_back(std::cos(t), std::sin(t));
    return p;
}

Polygon2 starPolygon(std::mt19937& rng)
{
    const int n = std::uniform_int_distribution<int>(3, 60)(rng);
    Polygon2 p;
    // Evenly spread angles keep every corner visible from the centre.
    std::uniform_real_distribution<double> radius(0.2, 1.0);
    // In units of one step between corners. Neighbours stay at least 1 - 0.8 = 0.2 steps apart, so
    // the corners keep their angular order and the outline does not cross itself.
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    for (int i = 0; i < n; ++i) {
        const double t = (i + jitter(rng)) * 2 * M_PI / n;
        const double r = radius(rng);
        p.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    return p;
}

// Teeth of random lengths along a base, pointing up.
Polygon2 combPolygon(std::mt19937& rng)
{
    const int teeth = std::uniform_int_distribution<int>(1, 25)(rng);
    std::uniform_int_distribution<int> length(1, 6);
    Polygon2 p;
    // Two teeth give (0,0) (3,0) (3,h) (2,h) (2,1) (1,1) (1,h') (0,h'): teeth and gaps are one
    // unit wide, on a base strip one unit high.
    p.emplace_back(0, 0);
    p.emplace_back(2 * teeth - 1, 0);
    for (int k = teeth - 1; k >= 0; --k) {
        // From 2 to 7, so a tooth always rises above the gap floor at height 1.
        const double h = 1 + length(rng);
        p.emplace_back(2 * k + 1, h);
        p.emplace_back(2 * k, h);
        // The leftmost tooth has no gap after it; the outline closes down to the origin.
        if (k > 0) {
            p.emplace_back(2 * k, 1);
            p.emplace_back(2 * k - 1, 1);
        }
    }
    return p;
}

// The outline of a random polyomino without holes or corner-only contacts,
// counter-clockwise, one vertex per turn.
Polygon2 orthogonalPolygon(std::mt19937& rng)
{
    const int size = 12;
    for (;;) {
        std::set<std::pair<int, int>> cells{{size / 2, size / 2}};
        const int target = std::uniform_int_distribution<int>(1, 40)(rng);
        std::uniform_int_distribution<int> dir(0, 3);
        // Each new cell shares a side with an existing one, so the shape stays connected. A cell
        // already present does not enlarge the set, and the loop just draws again; at most 40 of
        // the 144 cells are needed.
        while (static_cast<int>(cells.size()) < target) {
            auto it = cells.begin();
            std::advance(it, std::uniform_int_distribution<int>(0, static_cast<int>(cells.size()) - 1)(rng));
            static const int dx[] = {1, -1, 0, 0};
            static const int dy[] = {0, 0, 1, -1};
            const int d = dir(rng);
            const int x = it->first + dx[d];
            const int y = it->second + dy[d];
            if (x >= 0 && y >= 0 && x < size && y < size)
                cells.insert({x, y});
        }
        auto has = [&](int x, int y) { return cells.count({x, y}) > 0; };
        bool pinched = false;
        // Tests each 2 x 2 window, starting at -1 to include those across the border, for two
        // cells that touch only at a corner. Two boundary edges would start at that corner, and
        // the map below can hold only one successor per point.
        for (int x = -1; x < size; ++x)
            for (int y = -1; y < size; ++y)
                if ((has(x, y) && has(x + 1, y + 1) && !has(x + 1, y) && !has(x, y + 1)) ||
                    (!has(x, y) && !has(x + 1, y + 1) && has(x + 1, y) && has(x, y + 1)))
                    pinched = true;
        if (pinched)
            continue;
        // Directed boundary edges, interior on the left.
        std::map<std::pair<int, int>, std::pair<int, int>> next;
        // Only sides without a neighbour are boundary. A lone cell at the origin gives (0,0) to
        // (1,0) to (1,1) to (0,1) and back, which is counter-clockwise.
        for (const auto& [x, y] : cells) {
            if (!has(x, y - 1))
                next[{x, y}] = {x + 1, y};
            if (!has(x + 1, y))
                next[{x + 1, y}] = {x + 1, y + 1};
            if (!has(x, y + 1))
                next[{x + 1, y + 1}] = {x, y + 1};
            if (!has(x - 1, y))
                next[{x, y + 1}] = {x, y};
        }
        std::vector<std::pair<int, int>> loop;
        auto at = next.begin()->first;
        // The size limit ends the walk even if it never came back to its start.
        do {
            loop.push_back(at);
            at = next[at];
        } while (at != loop.front() && loop.size() <= next.size());
        if (loop.size() != next.size())
            continue; // a hole: a second boundary loop
        Polygon2 p;
        const int n = static_cast<int>(loop.size());
        for (int i = 0; i < n; ++i) {
            const auto& a = loop[(i + n - 1) % n];
            const auto& b = loop[i];
            const auto& c = loop[(i + 1) % n];
            // Equal products mean the edges before and after b are parallel, so b lies in the
            // middle of a side and is left out.
            const bool straight =
                (b.first - a.first) * (c.second - b.second) == (b.second - a.second) * (c.first - b.first);
            if (!straight)
                p.emplace_back(b.first, b.second);
        }
        return p;
    }
}

struct Placed {
    Point3DList points;
    std::vector<bool> repeat; // point equals the one before it (or the last the first)
    Point3D normal;           // of the counter-clockwise side
    double area = 0.0;
    // Corner count before repeats are added: the N in N - 2.
    int distinct = 0;
};

// Winding, starting corner, plane and repeated points, all at random.
Placed place(Polygon2 poly, std::mt19937& rng)
{
    // A star of three corners can come out clockwise, since its angular gaps reach 1.8 * 120 = 216
    // degrees. Area and normal below assume counter-clockwise order.
    if (signedArea(poly) < 0)
        std::reverse(poly.begin(), poly.end());
    std::uniform_int_distribution<int> coin(0, 1);
    Placed out;
    out.area = signedArea(poly);
    out.distinct = static_cast<int>(poly.size());
    Point3D planeNormal(0, 0, 1);
    // Reversed, the outline is counter-clockwise only when seen from -z, so the expected normal
    // turns over with it.
    if (coin(rng))
        std::reverse(poly.begin(), poly.end()), planeNormal = Point3D(0, 0, -1);
    std::rotate(poly.begin(), poly.begin() + std::uniform_int_distribution<int>(0, out.distinct - 1)(rng),
                poly.end());

    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    Matrix4D m;
    m.setRotation(Rotation3D(Point3D(unit(rng), unit(rng), unit(rng)), M_PI * unit(rng)));
    // Not every placement turns: an axis-aligned polygon keeps its exact ties.
    if (coin(rng))
        m.setIdentity();
    // The matrix is a pure rotation or the identity, so a direction can be transformed like a
    // point, and the area taken in 2D stays valid.
    out.normal = m.transformPoint(planeNormal);

    std::uniform_int_distribution<int> repeats(0, 5);
    for (const Point2D& q : poly) {
        const Point3D p = m.transformPoint(Point3D(q.x, q.y, 0));
        out.points.add(p);
        out.repeat.push_back(false);
        // About one corner in six is listed twice. Only the second copy is marked, so the first
        // one must be the one used in triangles.
        if (repeats(rng) == 0) {
            out.points.add(p);
            out.repeat.push_back(true);
        }
    }
    // Sometimes closes the contour by repeating its first point at the end.
    if (repeats(rng) == 0) {
        out.points.add(out.points.get(0));
        out.repeat.push_back(true);
    }
    return out;
}

// Count, facing and total area are checked together: with N - 2 triangles all facing the polygon's
// way, an overlap or a gap would normally show up as a wrong area sum.
void checkCut(const Placed& poly)
{
    IntegerList tris;
    Triangulate t;
    ASSERT_TRUE(t.triangulate(poly.points, tris));
    ASSERT_EQ(tris.count(), 3 * (poly.distinct - 2));
    double area = 0.0;
    // A length typical of the polygon; its square is the area, which makes the tolerance below
    // relative to size.
    const double scale = std::sqrt(std::fabs(poly.area));
    for (int k = 0; k < tris.count(); k += 3) {
        Point3D c[3];
        for (int j = 0; j < 3; ++j) {
            const int i = tris.get(k + j);
            ASSERT_GE(i, 0);
            ASSERT_LT(i, poly.points.count());
            ASSERT_FALSE(poly.repeat[i]) << "repeated point " << i;
            c[j] = poly.points.get(i);
        }
        Point3D n;
        n.setCross(c[1] - c[0], c[2] - c[0]);
        // Twice the triangle's area, signed by whether it faces the polygon's way. Rounding may
        // push a sliver slightly below zero.
        const double facing = n.dot(poly.normal);
        EXPECT_GE(facing, -1e-12 * scale * scale) << "triangle " << k / 3 << " faces against the polygon";
        area += n.length() / 2.0;
    }
    EXPECT_NEAR(area, poly.area, 1e-9 * poly.area);
}

TEST(TriangulateProperty, GeneratedSimplePolygonsAreCutIntoNMinusTwoTriangles)
{
    struct Family {
        const char* name;
        Polygon2 (*make)(std::mt19937&);
    };
    const Family families[] = {
        {"convex", convexPolygon},
        {"star", starPolygon},
        {"comb", combPolygon},
        {"orthogonal", orthogonalPolygon},
    };
    // A fixed seed repeats the same shapes with a given standard library; the distributions may
    // draw differently in another. All families share the generator, so changing one alters the
    // shapes that follow.
    std::mt19937 rng(26);
    for (const Family& f : families) {
        for (int round = 0; round < 300; ++round) {
            const Placed poly = place(f.make(rng), rng);
            SCOPED_TRACE(testing::Message() << f.name << " " << round << ", " << poly.distinct << " corners");
            checkCut(poly);
            // A fatal assertion leaves only checkCut(), so the loops have to be ended here.
            if (HasFatalFailure())
                return;
        }
    }
}

// Random points in a box mostly make self-intersecting contours; some are
// collinear, some sit near the end of the double range, some are NaN.
TEST(TriangulateProperty, RandomContoursEndWithoutHarm)
{
    std::mt19937 rng(2612);
    std::uniform_int_distribution<int> count(3, 30);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int round = 0; round < 2000; ++round) {
        Point3DList pts;
        const int n = count(rng);
        for (int i = 0; i < n; ++i) {
            double c[3];
            for (double& v : c) {
                // Each coordinate is drawn on its own, so one point can mix all kinds. Three draws
                // in ten are special; the rest are whole numbers from -4 to 4, coarse enough to
                // make repeated and aligned points common.
                switch (kind(rng)) {
                case 0:
                    // Close to the largest double, so the difference of two such values of
                    // opposite sign overflows to infinity.
                    v = 1.79e308 * (unit(rng) < 0 ? -1 : 1);
                    break;
                case 1:
                    v = std::nan("");
                    break;
                case 2:
                    v = 0.0; // collinear and repeated points
                    break;
                default:
                    v = std::round(4 * unit(rng));
                }
            }
            pts.add(Point3D(c[0], c[1], c[2]));
        }
        IntegerList tris;
        // Marks the output. Failure must leave this single entry in place, and success must
        // replace it, because the range check below would reject -5.
        tris.add(-5);
        Triangulate t;
        if (t.triangulate(pts, tris)) {
            EXPECT_EQ(tris.count() % 3, 0);
            for (int k = 0; k < tris.count(); ++k) {
                ASSERT_GE(tris.get(k), 0);
                ASSERT_LT(tris.get(k), n);
            }
        } else {
            ASSERT_EQ(tris.count(), 1);
            EXPECT_EQ(tris.get(0), -5);
        }
    }
}

} // namespace
} // namespace qwk
