/*
 * Generates the points, index lists, normals and texture coordinates of simple shapes as separate
 * lists that fit together by a shared numbering. Cones and cylinders put their two axis points at
 * 0 and 1 and start the first rim at 2, while the sphere uses rows of n + 1 points. Lists per
 * index corner follow the triangle or quad order of the matching index function, so the two must
 * be changed together. Several functions append without clearing, which lets a caller join the
 * parts of one shape.
 */
#include "geometry/PrimitiveGenerators.h"

#include "base/ItemLists.h"
#include "geometry/ListFiller.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace qwk {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Indices = ListFiller<IntegerList, int>;
using Points = ListFiller<Point3DList, Point3D>;
using TexCoords = ListFiller<Point2DList, Point2D>;

void addPair(Indices& out, int a, int b)
{
    out.add(a);
    out.add(b);
}

void addTriple(Indices& out, int a, int b, int c)
{
    out.add(a);
    out.add(b);
    out.add(c);
}

void addQuad(Indices& out, int a, int b, int c, int d)
{
    addPair(out, a, b);
    addPair(out, c, d);
}

// Keeps a negative segment count from giving a negative list size, and widens to 64 bits so the
// products built from it do not wrap an int.
int64_t atLeastZero(int64_t n)
{
    return n > 0 ? n : 0;
}

// The s step of the side texture coordinates is held at single precision.
double sideS(int k, int n)
{
    // With 32 segments the step is 0.03125, which single precision holds exactly, so k = 32 gives
    // 1.
    const float step = 1.0f / static_cast<float>(n);
    return k * static_cast<double>(step);
}

// Maps the rim onto a circle inscribed in the unit square: angle 0 gives (0.5, 0), a quarter turn
// (0, 0.5) and a half turn (0.5, 1).
Point2D diskTexCoord(double a)
{
    const float s = static_cast<float>((1.0 - std::sin(a)) / 2.0);
    const float t = static_cast<float>(1.0 - (1.0 + std::cos(a)) / 2.0);
    return Point2D(s, t);
}

// Triples (centre, previous rim point, next rim point) matching the fan
// triangles; the angle is carried in double, the step is single precision.
void diskWalk(int n, double start, Point2DList& list)
{
    TexCoords out(list, 3 * atLeastZero(n));
    // Negative, so the walk runs against the direction in which rim points are numbered.
    const float step = static_cast<float>(-kTwoPi / n);
    double a = start;
    for (int k = 0; k < n; ++k) {
        const Point2D previous = diskTexCoord(a);
        a += step;
        out.emplace(0.5, 0.5);
        out.add(previous);
        out.add(diskTexCoord(a));
    }
}

Point3D coneNormal(int k, int n, double radial, double vertical)
{
    double l = std::sqrt(radial * radial + vertical * vertical);
    // Height and radius both 0 would divide by zero; a length of 1 gives a zero normal instead.
    if (l == 0.0)
        l = 1.0;
    const double theta = kTwoPi * k / n;
    return Point3D(-std::sin(theta) * radial / l, vertical / l, -std::cos(theta) * radial / l);
}

// Uses the same angle as circlePoint, so the normal points from the axis straight through rim
// point k.
Point3D radialNormal(int k, int n)
{
    const double theta = kTwoPi * k / n;
    return Point3D(-std::sin(theta), 0.0, -std::cos(theta));
}

// The corners of one side segment k: each lies on the segment's first edge
// (k) or its last (k + 1), at the top (t = 1) or the bottom (t = 0).
struct SideCorner {
    bool next;
    double t;
};
using SidePattern = std::initializer_list<SideCorner>;

// One triangle a segment (the cone side: apex, base point k, base point k + 1).
constexpr SidePattern kSideTriangle = {{false, 1.0}, {false, 0.0}, {true, 0.0}};
// Down the first edge, across, and up the second, which is counter-clockwise seen from outside.
// The order matches the corners in coneSideQuadIndices.
constexpr SidePattern kSideQuad = {{false, 1.0}, {false, 0.0}, {true, 0.0}, {true, 1.0}};
// The two triangles of a cylinder side segment.
constexpr SidePattern kSideTrianglePair = {{false, 1.0}, {false, 0.0}, {true, 0.0},
                                           {false, 1.0}, {true, 0.0},  {true, 1.0}};

template <class NormalOf>
void sideNormals(int n, SidePattern pattern, const NormalOf& normalOf, Point3DList& list)
{
    Points out(list, static_cast<int64_t>(pattern.size()) * atLeastZero(n));
    for (int k = 0; k < n; ++k) {
        // In the last segment k + 1 equals n, a full turn, so the normal meets that of k = 0 up to
        // rounding.
        const Point3D here = normalOf(k), next = normalOf(k + 1);
        for (const SideCorner& c : pattern)
            out.add(c.next ? next : here);
    }
}

void sideTexCoords(int n, SidePattern pattern, Point2DList& list)
{
    TexCoords out(list, static_cast<int64_t>(pattern.size()) * atLeastZero(n));
    for (int k = 0; k < n; ++k) {
        // The last segment ends at s = 1 instead of returning to 0. The first rim point thus has
        // two s values, which works because these coordinates belong to corners, not vertices.
        const double s = sideS(k, n), sNext = sideS(k + 1, n);
        for (const SideCorner& c : pattern)
            out.emplace(c.next ? sNext : s, c.t);
    }
}

} // namespace

Point3D circlePoint(const Point3D& centre, double r, int k, int n, float offset)
{
    // Point 0 lies toward -z and the angle turns toward -x, counter-clockwise seen from above:
    // with n = 4, point 1 is at x = -r. The division requires n to be non-zero.
    const double a = kTwoPi * k / n + offset;
    return Point3D(centre.x - r * std::sin(a), centre.y, centre.z - r * std::cos(a));
}

void boxCorners(const Point3D& a, const Point3D& b, Point3DList& out)
{
    out.clear();
    // Bits of k choose the corner: bit 0 takes x from b, bit 1 takes y from b, and bit 2 takes z
    // from a. Corners 0 to 3 thus lie at b.z and 4 to 7 at a.z; corner 5 is (b.x, a.y, a.z). The
    // box index tables depend on this numbering.
    for (int k = 0; k < 8; ++k)
        out.add(Point3D((k & 1) ? b.x : a.x, (k & 2) ? b.y : a.y, (k & 4) ? a.z : b.z));
}

// Vertex 0 is the apex, 1 the base centre, and 2 to n + 1 the base rim.
void unitConeVertices(int n, Point3DList& list)
{
    Points out(list, 2 + atLeastZero(n));
    out.add(Point3D(0.0, 0.5, 0.0));
    const Point3D base(0.0, -0.5, 0.0);
    out.add(base);
    for (int k = 0; k < n; ++k)
        out.add(circlePoint(base, 1.0, k, n, 0.0f));
}

// Vertex 0 is the top centre and 1 the bottom centre. The top rim takes 2 to n + 1 and the bottom
// rim n + 2 to 2n + 1; with n = 32 these are 2 to 33 and 34 to 65.
void unitCylinderVertices(int n, Point3DList& list)
{
    Points out(list, 2 + 2 * atLeastZero(n));
    const Point3D top(0.0, 0.5, 0.0);
    const Point3D bottom(0.0, -0.5, 0.0);
    out.add(top);
    out.add(bottom);
    for (int k = 0; k < n; ++k)
        out.add(circlePoint(top, 1.0, k, n, 0.0f));
    for (int k = 0; k < n; ++k)
        out.add(circlePoint(bottom, 1.0, k, n, 0.0f));
}

void unitSphereVertices(int n, Point3DList& list)
{
    list.clear();
    if (n <= 0)
        return;
    // Every row turns through the same angles.
    std::vector<double> sines(static_cast<size_t>(n) + 1), cosines(sines.size());
    // Runs to n inclusive: the last point of a row repeats the position of the first, so the seam
    // can carry both s = 0 and s = 1.
    for (int i = 0; i <= n; ++i) {
        const double theta = kTwoPi * i / n;
        sines[static_cast<size_t>(i)] = std::sin(theta);
        cosines[static_cast<size_t>(i)] = std::cos(theta);
    }
    // n = 32 gives 17 rows of 33 points, 561 in total.
    Points out(list, (static_cast<int64_t>(n) / 2 + 1) * (n + 1));
    for (int j = 0; j <= n / 2; ++j) {
        // Rows rise from the pole at y = -1. With an even n the last row, j = n / 2, reaches the
        // pole at y = 1.
        const double phi = (2.0 * j / n) * std::numbers::pi - std::numbers::pi / 2.0;
        const double y = std::sin(phi);
        const double rho = std::sqrt(1.0 - y * y);
        for (size_t i = 0; i < sines.size(); ++i)
            out.emplace(-sines[i] * rho, y, -cosines[i] * rho);
    }
}

void circlePoints(const Point3D& centre, double r, int n, Point3DList& list)
{
    Points out(list, atLeastZero(n));
    for (int k = 0; k < n; ++k)
        out.add(circlePoint(centre, r, k, n, 0.0f));
}

void latitudeRings(int n, const DoubleList& angles, Point3DList& list)
{
    Points out(list, atLeastZero(n) * angles.count());
    for (int a = 0; a < angles.count(); ++a) {
        const double phi = angles.get(a);
        const Point3D centre(0.0, std::sin(phi), 0.0);
        // Runs backwards, so the rings turn clockwise seen from above. With rising angles, the
        // triangles of ringStripIndices therefore face inward.
        for (int k = n - 1; k >= 0; --k)
            out.add(circlePoint(centre, std::cos(phi), k, n, 0.0f));
    }
}

bool gridPoints(Point3DList& out, int columns, int rows, const DoubleList* heights, double xSpacing,
                double zSpacing)
{
    if (!heights)
        return false;
    if (columns <= 0 || rows <= 0) {
        out.clear();
        return true;
    }
    // Both dimensions come from a file: their product and every index are
    // formed in 64 bits so that no product can wrap below the list's length.
    const int64_t cols = columns;
    // Too few heights leave the output untouched; surplus ones are ignored. The check also bounds
    // the indices below by the list's int count, which makes the narrowing cast sound.
    if (heights->count() < cols * rows)
        return false;
    out.clear();
    Points filler(out, cols * rows);
    // The row with the largest z is written first. Together with the winding in
    // gridTriangleIndices this turns the upper side of the surface to the front for positive
    // spacings.
    for (int64_t r = rows - 1; r >= 0; --r)
        for (int64_t i = 0; i < cols; ++i)
            filler.emplace(i * xSpacing, heights->get(static_cast<int>(r * cols + i)), r * zSpacing);
    return true;
}

void boxLineIndices(IntegerList& out)
{
    // Four edges around corners 0 to 3, four around 4 to 7, then the four that join the two faces.
    static constexpr int kEdges[24] = {0, 1, 1, 3, 3, 2, 2, 0, 4, 5, 5, 7,
                                       7, 6, 6, 4, 0, 4, 1, 5, 2, 6, 3, 7};
    out.clear();
    for (int i : kEdges)
        out.add(i);
}

void boxTriangleIndices(IntegerList& out)
{
    // Six indices per face, in the face order +z, -z, +x, -x, +y, -y that boxFaceNormals repeats.
    static constexpr int kTriangles[36] = {0, 1, 2, 2, 1, 3, 5, 4, 7, 7, 4, 6, 1, 5, 3, 3, 5, 7,
                                           4, 0, 6, 6, 0, 2, 2, 3, 6, 6, 3, 7, 4, 5, 0, 0, 5, 1};
    out.clear();
    for (int i : kTriangles)
        out.add(i);
}

void boxFaceNormals(Point3DList& out)
{
    static constexpr double kNormals[6][3] = {{0, 0, 1},  {0, 0, -1}, {1, 0, 0},
                                              {-1, 0, 0}, {0, 1, 0},  {0, -1, 0}};
    for (const auto& n : kNormals)
        for (int i = 0; i < 6; ++i)
            out.add(Point3D(n[0], n[1], n[2]));
}

void boxFaceTexCoords(Point2DList& out)
{
    // The two triangles of a face start at its lower left, lower right and upper left, then upper
    // left, lower right and upper right. One pattern serves the six faces because their indices
    // are listed in that same order.
    static constexpr double kFace[6][2] = {{0, 0}, {1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 1}};
    out.clear();
    for (int face = 0; face < 6; ++face)
        for (const auto& st : kFace)
            out.add(Point2D(st[0], st[1]));
}

void ringLineIndices(int start, int count, IntegerList& list)
{
    if (count <= 0)
        return;
    Indices out(list, 2 * static_cast<int64_t>(count));
    for (int i = 1; i < count; ++i)
        addPair(out, start + i - 1, start + i);
    // Closes the ring: start 2 with count 4 gives 2-3, 3-4, 4-5 and finally 5-2.
    addPair(out, start + count - 1, start);
}

void spokeLineIndices(int a, int b, int count, IntegerList& list)
{
    Indices out(list, 2 * atLeastZero(count));
    for (int k = 0; k < count; ++k)
        addPair(out, a + k, b + k);
}

void coneLineIndices(bool side, bool base, int n, IntegerList& out)
{
    out.clear();
    if (side) {
        // Spokes from the apex, vertex 0, to every base point.
        Indices spokes(out, 2 * atLeastZero(n));
        for (int k = 0; k < n; ++k)
            addPair(spokes, 0, 2 + k);
    }
    // The base circle also bounds the side, so it is drawn when either part is on, and just once
    // when both are.
    if (side || base)
        ringLineIndices(2, n, out);
}

void cylinderLineIndices(bool top, bool side, bool bottom, int n, IntegerList& out)
{
    out.clear();
    if (top || side)
        ringLineIndices(2, n, out);
    if (side)
        spokeLineIndices(2, n + 2, n, out);
    if (bottom || side)
        ringLineIndices(n + 2, n, out);
}

void sphereLineIndices(int n, IntegerList& list)
{
    list.clear();
    Indices out(list, 2 * atLeastZero(n) * atLeastZero(n - 1));
    const int row = n + 1;
    // Circles of latitude. Row 0 and row n / 2 are left out because at a pole the whole circle is
    // one point.
    for (int j = 1; j < n / 2; ++j)
        for (int i = 0; i < n; ++i)
            addPair(out, j * row + i, j * row + i + 1);
    // Meridians. Column n is left out because it coincides with column 0.
    for (int j = 0; j < n / 2; ++j)
        for (int i = 0; i < n; ++i)
            addPair(out, j * row + i, (j + 1) * row + i);
}

void coneSideQuadIndices(int n, IntegerList& list)
{
    list.clear();
    if (n <= 0)
        return;
    Indices out(list, 4 * static_cast<int64_t>(n));
    for (int k = 0; k + 1 < n; ++k)
        addQuad(out, 0, k + 2, k + 3, 0);
    // The last segment returns to rim point 2, since the rim has no repeated end point. The apex
    // fills the first and fourth corner of the quad.
    addQuad(out, 0, n + 1, 2, 0);
}

void coneTriangleIndices(bool side, bool base, int n, IntegerList& list)
{
    list.clear();
    if (n <= 0)
        return;
    // The flags count as 0 or 1, so the size covers one triangle per segment for each part that is
    // on.
    Indices out(list, 3 * static_cast<int64_t>(n) * (side + base));
    if (side) {
        for (int k = 0; k + 1 < n; ++k)
            addTriple(out, 0, k + 2, k + 3);
        addTriple(out, 0, n + 1, 2);
    }
    // Starts with the closing triangle to match bottomDiskTexCoords, which walks back from rim
    // point 0. For n = 4 the fan is (1, 2, 5), (1, 5, 4), (1, 4, 3), (1, 3, 2).
    if (base) {
        // The base fan taken backwards, so that it faces down.
        addTriple(out, 1, 2, n + 1);
        for (int k = n + 1; k > 2; --k)
            addTriple(out, 1, k, k - 1);
    }
}

void cylinderTriangleIndices(bool top, bool side, bool bottom, int n, IntegerList& list)
{
    list.clear();
    if (n <= 0)
        return;
    Indices out(list, 3 * static_cast<int64_t>(n) * (top + 2 * side + bottom));
    if (top) {
        for (int k = 0; k + 1 < n; ++k)
            addTriple(out, 0, k + 2, k + 3);
        addTriple(out, 0, n + 1, 2);
    }
    if (side) {
        for (int k = 0; k < n; ++k) {
            // The rims hold n points without a repeat, so the last segment wraps to the first
            // point.
            const int next = (k + 1) % n;
            const int t = 2 + k, b = n + 2 + k;
            const int tNext = 2 + next, bNext = n + 2 + next;
            // The corner order of this pair is that of kSideTrianglePair, from which the side
            // normals and texture coordinates are laid out.
            addTriple(out, t, b, bNext);
            addTriple(out, t, bNext, tNext);
        }
    }
    // The same backward fan as the cone's base, on the bottom rim: for n = 4 it starts with (1, 6,
    // 9).
    if (bottom) {
        addTriple(out, 1, n + 2, 2 * n + 1);
        for (int k = 2 * n + 1; k > n + 2; --k)
            addTriple(out, 1, k, k - 1);
    }
}

void sphereQuadIndices(int n, IntegerList& list)
{
    list.clear();
    Indices out(list, 2 * atLeastZero(n) * atLeastZero(n));
    for (int j = 0; j < n / 2; ++j)
        for (int i = 0; i < n; ++i) {
            // The step between rows is n + 1, and l + 1 needs no wrap because the row has its
            // repeated end point. For n = 4, j = 1, i = 2, the quad is 12, 7, 8, 13.
            const int l = j * (n + 1) + i;
            const int u = l + n + 1;
            addQuad(out, u, l, l + 1, u + 1);
        }
}

void sphereTriangleIndices(int n, IntegerList& list)
{
    list.clear();
    // An upper bound that still counts the triangles skipped at the poles: n = 32 reserves 3072
    // indices and fills 2880.
    Indices out(list, 3 * atLeastZero(n) * atLeastZero(n));
    const int bands = n / 2;
    for (int j = 0; j < bands; ++j)
        for (int i = 0; i < n; ++i) {
            const int l = j * (n + 1) + i;
            const int u = l + n + 1;
            // The pole rows hold one point many times: their triangles would be empty.
            if (j != 0)
                addTriple(out, u, l, l + 1);
            if (j != bands - 1)
                addTriple(out, u, l + 1, u + 1);
        }
}

// Joins neighbouring rings of c points each, the layout latitudeRings writes. Fewer than two rings
// leave nothing to join, and the list is then left as it was.
void ringStripIndices(int c, const DoubleList& angles, IntegerList& list)
{
    const int rings = angles.count();
    if (rings < 2 || c <= 0)
        return;
    Indices out(list, 6 * static_cast<int64_t>(c) * (rings - 1));
    for (int r = 0; r + 1 < rings; ++r) {
        const int lower = r * c;
        const int upper = (r + 1) * c;
        for (int m = 0; m < c; ++m) {
            const int next = (m + 1) % c;
            addTriple(out, upper + m, lower + m, lower + next);
            addTriple(out, upper + m, lower + next, upper + next);
        }
    }
}

void gridTriangleIndices(int n, IntegerList& list)
{
    Indices out(list, 6 * atLeastZero(n) * atLeastZero(n));
    for (int r = 0; r < n; ++r)
        for (int i = 0; i < n; ++i) {
            // A grid of n by n cells has rows of n + 1 points, so the point list must have n + 1
            // columns and n + 1 rows.
            const int l = r * (n + 1) + i;
            const int u = l + n + 1;
            addTriple(out, u, l, l + 1);
            addTriple(out, u, l + 1, u + 1);
        }
}

void coneSideNormals(int n, double radial, double vertical, Point3DList& list)
{
    sideNormals(
        n, kSideTriangle, [&](int k) { return coneNormal(k, n, radial, vertical); }, list);
}

void coneSideQuadNormals(int n, double radial, double vertical, Point3DList& list)
{
    sideNormals(
        n, kSideQuad, [&](int k) { return coneNormal(k, n, radial, vertical); }, list);
}

void cylinderSideNormals(int n, Point3DList& list)
{
    sideNormals(
        n, kSideTrianglePair, [&](int k) { return radialNormal(k, n); }, list);
}

void inwardNormals(const Point3DList& points, Point3DList& list)
{
    // The output is cleared before the points are read, so the two arguments must be different
    // lists.
    list.clear();
    Points out(list, points.count());
    for (int i = 0; i < points.count(); ++i) {
        const Point3D p = points.get(i);
        // The height is dropped and the length is not adjusted: the result is a unit vector only
        // for points at distance 1 from the y axis.
        out.emplace(-p.x, 0.0, -p.z);
    }
}

void coneSideTexCoords(int n, Point2DList& list)
{
    sideTexCoords(n, kSideTriangle, list);
}

void coneSideQuadTexCoords(int n, Point2DList& list)
{
    sideTexCoords(n, kSideQuad, list);
}

void cylinderSideTexCoords(int n, Point2DList& list)
{
    sideTexCoords(n, kSideTrianglePair, list);
}

void bottomDiskTexCoords(int n, Point2DList& out)
{
    // Angle 0 is rim point 0, where the backward base fan begins.
    diskWalk(n, 0.0, out);
}

void topDiskTexCoords(int n, Point2DList& out)
{
    // The top fan runs forward along the rim while the walk runs backward. Starting at half a turn
    // gives rim point 0, at -z, the coordinate (0.5, 1) and keeps -x at s = 0.
    diskWalk(n, std::numbers::pi, out);
}

void unitSphereTexCoords(int n, Point2DList& list)
{
    list.clear();
    if (n <= 0)
        return;
    std::vector<double> s(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        s[static_cast<size_t>(i)] = static_cast<double>(i) / n;
    // Same rows and columns as unitSphereVertices, so entry i of one list belongs to entry i of
    // the other.
    TexCoords out(list, (static_cast<int64_t>(n) / 2 + 1) * (n + 1));
    for (int j = 0; j <= n / 2; ++j) {
        const float t = static_cast<float>(2.0 * j / n);
        for (double si : s)
            out.emplace(si, static_cast<double>(t));
    }
}

void gridTexCoords(int n, Point2DList& list)
{
    TexCoords out(list, (atLeastZero(n) + 1) * (atLeastZero(n) + 1));
    // Row 0 has t = 0 and pairs with the first row of gridPoints, the one with the largest z.
    for (int r = 0; r <= n; ++r)
        for (int i = 0; i <= n; ++i)
            out.emplace(static_cast<double>(i) / n, static_cast<double>(r) / n);
}

} // namespace qwk
