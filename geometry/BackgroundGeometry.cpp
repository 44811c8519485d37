/*
 * Fills geometry bundles with surfaces that surround the viewer and face inwards: a coloured
 * sphere made of latitude rings, and the sides and caps of a panorama. buildPanoramaFace picks the
 * side or cap builder; either one makes a unit grid of points with matching normals, which
 * buildPanoramaGrid scales and writes as vertices and then as triangle indices. Points, normals
 * and texture coordinates are matched by position, so the cell count passed to the grid has to
 * agree with the points generated.
 */
#include "geometry/BackgroundGeometry.h"

#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "geometry/BgKind.h"
#include "geometry/BundleWriter.h"
#include "geometry/PrimitiveGenerators.h"

namespace qwk {

namespace {

constexpr int kPanoramaFormat = AgTable::XYZ | AgTable::NORMAL | AgTable::TEXCOORD;

// First circle point of a side face's arc, in units of h (an eighth of the circle).
int arcStart(int face)
{
    // Each side covers 2h steps of the 8h on the circle, so starts 1, 3, 5 and 7 close it and
    // neighbouring sides share their end points. The value -1 makes panoramaSidePoints give no
    // points.
    switch (face) {
    case 0:
        return 3; // back
    case 2:
        return 7; // front, across point 0
    case 3:
        return 1; // left
    case 4:
        return 5; // right
    default:
        return -1;
    }
}

// One grid of (cells + 1) x (cells + 1) points with its normals: texture set 0
// over the grid and two triangles per cell.
void buildPanoramaGrid(BgGeom& geom, Point3DList& unitPoints, const Point3DList& normals, int cells,
                       double height, double width)
{
    // The bundle is reset even without points, so a face that cannot be built also removes what
    // the bundle held before.
    if (unitPoints.count() == 0) {
        geom.reset(kPanoramaFormat, 0, 1); // an empty face
        return;
    }
    Point2DList texCoords;
    gridTexCoords(cells, texCoords);
    // The normals were made from the unit points before this scaling, so unequal width and height
    // do not tilt them.
    unitPoints.scaleComponents(Point3D(width, height, width));
    BundleAttributes attributes;
    attributes.normals = &normals;
    attributes.texCoords = &texCoords;
    writeBundleVertices(geom, unitPoints, kPanoramaFormat, 0, 1, attributes);
    IntegerList indices;
    gridTriangleIndices(cells, indices);
    writeBundleIndices(geom.triangles(), BgKind::TRIANGLES, 0, 1, indices, {});
}

} // namespace

void buildSkySphere(BgGeom& geom, double radius, int segments, const DoubleList* angles,
                    const Color3FList* colors, const Color4FList* colorsRgba)
{
    // An empty colour list counts as missing, and RGB wins when both lists have entries.
    const bool rgb = colors && colors->count() > 0;
    const bool rgba = colorsRgba && colorsRgba->count() > 0;
    if (!angles || angles->count() == 0 || (!rgb && !rgba))
        return;
    Point3DList unitPoints;
    latitudeRings(segments, *angles, unitPoints);
    Point3DList points = unitPoints;
    points.scaleAll(radius);
    // Normals start from the unscaled points, so the radius does not enter them; the negation
    // turns them towards the centre.
    Point3DList normals = unitPoints;
    normals.scaleAll(-1.0);

    // A ring without a colour of its own keeps the colour of the ring below.
    Color3FList ringColors;
    Color4FList ringColorsRgba;
    const int available = rgb ? colors->count() : colorsRgba->count();
    for (int ring = 0; ring < angles->count(); ++ring) {
        // With four angles and two colours the rings take colours 0, 1, 1, 1. The inner loop
        // repeats the ring's colour for each of its points.
        const int c = ring < available ? ring : available - 1;
        for (int k = 0; k < segments; ++k) {
            if (rgb)
                ringColors.add(colors->get(c));
            else
                ringColorsRgba.add(colorsRgba->get(c));
        }
    }
    BundleAttributes attributes;
    attributes.normals = &normals;
    if (rgb)
        attributes.colors = &ringColors;
    else
        attributes.colorsRgba = &ringColorsRgba;
    const int format =
        AgTable::XYZ | AgTable::NORMAL | (rgb ? AgTable::RGB : AgTable::RGBA) | AgTable::TEXCOORD;
    writeBundleVertices(geom, points, format, 0, 0, attributes);
    IntegerList indices;
    ringStripIndices(segments, *angles, indices);
    writeBundleIndices(geom.triangles(), BgKind::TRIANGLES, 0, 0, indices, {});
}

void buildPanoramaFace(BgGeom& geom, double height, double width, int face, int subdivisions)
{
    // Any number other than 1 and 5 goes to the side builder, where one that is no side ends as an
    // empty face.
    if (face == 1 || face == 5)
        buildPanoramaCap(geom, height, width, face == 5, subdivisions);
    else
        buildPanoramaSide(geom, height, width, face, subdivisions);
}

void panoramaSidePoints(int subdivisions, int face, Point3DList& out)
{
    // Halving rounds odd values down: 5 gives h = 2, a circle of 16 points and a grid of 5 x 5
    // points, hence the 4 cells that buildPanoramaSide passes on.
    const int h = subdivisions / 2;
    const int start = arcStart(face);
    if (h <= 0 || start < 0)
        return;
    const int circle = 8 * h;
    Point3DList arc;
    // The front face runs from 7h to 9h, and the remainder brings it back past point 0: with h = 2
    // it takes points 14, 15, 0, 1, 2.
    for (int k = 0; k <= 2 * h; ++k)
        arc.add(circlePoint(Point3D(), 1.0, (start * h + k) % circle, circle, 0.0f));
    for (int r = 0; r <= 2 * h; ++r) {
        const double y = static_cast<double>(r) / h - 1.0;
        // The arc is read backwards, which sets the column direction and with it the side the
        // grid's triangles face.
        for (int i = arc.count() - 1; i >= 0; --i) {
            const Point3D p = arc.get(i);
            out.add(Point3D(p.x, y, p.z));
        }
    }
}

void buildPanoramaSide(BgGeom& geom, double height, double width, int face, int subdivisions)
{
    Point3DList unitPoints, normals;
    panoramaSidePoints(subdivisions, face, unitPoints);
    inwardNormals(unitPoints, normals);
    // The band has 2h cells a side: the subdivisions themselves when even.
    buildPanoramaGrid(geom, unitPoints, normals, subdivisions / 2 * 2, height, width);
}

void panoramaCapPoints(int subdivisions, bool top, Point3DList& out)
{
    const int c = subdivisions;
    if (c <= 0)
        return;
    for (int row = 0; row <= c; ++row) {
        // The top cap takes the rows from the last to the first.
        const int r = top ? c - row : row;
        // For c = 4 the bottom rows lie at z = 1, 0.5, 0, -0.5, -1. The top cap's opposite row
        // order flips its winding, so that the same index pattern faces down there and up on the
        // bottom.
        const double z = 1.0 - 2.0 * r / c;
        for (int i = 0; i <= c; ++i)
            out.add(Point3D(2.0 * i / c - 1.0, top ? 1.0 : -1.0, z));
    }
}

void buildPanoramaCap(BgGeom& geom, double height, double width, bool top, int subdivisions)
{
    Point3DList unitPoints, normals;
    panoramaCapPoints(subdivisions, top, unitPoints);
    for (int i = 0; i < unitPoints.count(); ++i)
        normals.add(Point3D(0.0, top ? -1.0 : 1.0, 0.0));
    buildPanoramaGrid(geom, unitPoints, normals, subdivisions, height, width);
}

} // namespace qwk
