/*
 * Turns the unit shapes of the generators into bundle contents: points are scaled to the requested
 * size, then written as a vertex table followed by an index list. Box, cone and cylinder carry
 * normals and texture coordinates per index corner, so those lists must be filled in the same
 * order as the indices; the sphere carries them per vertex. Wireframes share the same points but
 * write positions and lines only.
 */
#include "geometry/PrimitiveBuilders.h"

#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "geometry/BgKind.h"
#include "geometry/BundleWriter.h"
#include "geometry/ListFiller.h"
#include "geometry/PrimitiveGenerators.h"

#include <cstddef>
#include <cstring>

namespace qwk {

namespace {

// Attributes stored per index corner, because one vertex needs different normals on the faces that
// meet there.
constexpr int kFaceAttributes = AgTable::NORMAL | AgTable::TEXCOORD;
// A sphere's normal is the same for all faces at a vertex, so its attributes sit in the vertex
// table.
constexpr int kSphereVertexFormat = AgTable::XYZ | AgTable::NORMAL | AgTable::TEXCOORD;

// The unit points scaled componentwise, written in one pass. The coordinates
// are read one by one from the stored records: a whole-record read costs more
// than the scaling on a sphere's hundreds of points.
Point3DList scaled(const Point3DList& unit, const Point3D& factors)
{
    Point3DList points;
    ListFiller<Point3DList, Point3D> out(points, unit.count());
    const unsigned char* record = unit.data();
    for (int i = 0; i < unit.count(); ++i, record += Point3DList::kItemSize) {
        double p[3];
        // Copies x, y and z in one go, which relies on them being three consecutive doubles in the
        // record. memcpy needs no particular alignment of the source.
        std::memcpy(p, record + offsetof(Point3D, x), sizeof p);
        out.emplace(p[0] * factors.x, p[1] * factors.y, p[2] * factors.z);
    }
    return points;
}

Point3DList boxPoints(const Point3D& size)
{
    Point3DList corners;
    boxCorners(Point3D(-1, -1, -1), Point3D(1, 1, 1), corners);
    // The cube spans -1 to 1, twice the unit length, hence the halves: a size.x of 4 gives the
    // factor 2 and corners at x = -2 and 2.
    return scaled(corners, Point3D(size.x / 2, size.y / 2, size.z / 2));
}

// Unit cone or cylinder points (height 1 centred on the origin, radius 1).
Point3DList axialPoints(bool cone, double height, double radius, int segments)
{
    Point3DList unit;
    if (cone)
        unitConeVertices(segments, unit);
    else
        unitCylinderVertices(segments, unit);
    // The unit shape already has height 1, so the height is used whole: 2 puts the ends at y = -1
    // and 1.
    return scaled(unit, Point3D(radius, height, radius));
}

// Hands back the unscaled points as well, since on a sphere about the origin the unit point is
// also the normal, whatever the radius.
Point3DList spherePoints(int segments, double radius, Point3DList& unitPoints)
{
    unitSphereVertices(segments, unitPoints);
    return scaled(unitPoints, Point3D(radius, radius, radius));
}

// One normal for each corner of the cap's fan triangles: 32 segments give 96. They are appended,
// so the call must come at the cap's place in the index order.
void addCapNormals(Point3DList& normals, double y, int segments)
{
    for (int i = 0; i < 3 * segments; ++i)
        normals.add(Point3D(0, y, 0));
}

// Positions only, and one line list without attributes.
void buildWireframe(BgGeom& geom, const Point3DList& points, const IntegerList& lines)
{
    writeBundleVertices(geom, points, AgTable::XYZ, 0, 0, {});
    writeBundleIndices(geom.lines(), BgKind::LINES, 0, 0, lines, {});
}

void buildSphereWith(BgGeom& geom, double radius, int segments, int setCount, bool quads)
{
    Point3DList unitPoints;
    const Point3DList points = spherePoints(segments, radius, unitPoints);
    Point2DList texCoords;
    unitSphereTexCoords(segments, texCoords);
    BundleAttributes vertexAttributes;
    // The attributes hold pointers to these local lists, which therefore have to stay alive and
    // unchanged until the vertices are written.
    vertexAttributes.normals = &unitPoints;
    vertexAttributes.texCoords = &texCoords;
    writeBundleVertices(geom, points, kSphereVertexFormat, 0, setCount, vertexAttributes);
    IntegerList indices;
    // Both forms index the same vertex table; they differ in the index list and in the bundle part
    // that receives it.
    if (quads) {
        sphereQuadIndices(segments, indices);
        writeBundleIndices(geom.quads(), BgKind::QUADS, 0, setCount, indices, {});
    } else {
        sphereTriangleIndices(segments, indices);
        writeBundleIndices(geom.triangles(), BgKind::TRIANGLES, 0, setCount, indices, {});
    }
}

} // namespace

void buildBox(BgGeom& geom, const Point3D& size, int setCount)
{
    writeBundleVertices(geom, boxPoints(size), AgTable::XYZ, kFaceAttributes, setCount, {});
    IntegerList indices;
    Point3DList normals;
    Point2DList texCoords;
    boxTriangleIndices(indices);
    boxFaceNormals(normals);
    boxFaceTexCoords(texCoords);
    // The attribute members are given by position: normals first and texture coordinates fourth,
    // with null for the two between them.
    writeBundleIndices(geom.triangles(), BgKind::TRIANGLES, kFaceAttributes, setCount, indices,
                       {&normals, nullptr, nullptr, &texCoords});
}

void buildBoxWireframe(BgGeom& geom, const Point3D& size)
{
    IntegerList lines;
    boxLineIndices(lines);
    buildWireframe(geom, boxPoints(size), lines);
}

void buildCone(BgGeom& geom, double height, double bottomRadius, bool side, bool bottom, int segments,
               int setCount)
{
    writeBundleVertices(geom, axialPoints(true, height, bottomRadius, segments), AgTable::XYZ,
                        kFaceAttributes, setCount, {});
    IntegerList indices;
    Point3DList normals;
    Point2DList texCoords;
    // The indices come side first, then base, and the two blocks below append normals and texture
    // coordinates in that order. Swapping them would give the side the base's attributes. With 32
    // segments and both parts, each list has 96 + 96 = 192 entries.
    coneTriangleIndices(side, bottom, segments, indices);
    if (side) {
        // Height is passed as the radial part and radius as the vertical part, because a normal is
        // perpendicular to the slope. For height 2 and radius 1 the slope runs (1, -2) outward and
        // down, and the normal direction (2, 1) gives 2 - 2 = 0 against it.
        coneSideNormals(segments, height, bottomRadius, normals);
        coneSideTexCoords(segments, texCoords);
    }
    if (bottom) {
        addCapNormals(normals, -1.0, segments);
        bottomDiskTexCoords(segments, texCoords);
    }
    writeBundleIndices(geom.triangles(), BgKind::TRIANGLES, kFaceAttributes, setCount, indices,
                       {&normals, nullptr, nullptr, &texCoords});
}

void buildConeSide(BgGeom& geom, double height, double bottomRadius, int segments, int setCount)
{
    // The table includes the base centre, which the side does not index, so that buildConeBottom
    // can use it afterwards.
    writeBundleVertices(geom, axialPoints(true, height, bottomRadius, segments), AgTable::XYZ,
                        kFaceAttributes, setCount, {});
    IntegerList indices;
    Point3DList normals;
    Point2DList texCoords;
    // Quads give the apex two corners per segment, so it can carry the normal and s value of both
    // edges.
    coneSideQuadIndices(segments, indices);
    coneSideQuadNormals(segments, height, bottomRadius, normals);
    coneSideQuadTexCoords(segments, texCoords);
    writeBundleIndices(geom.quads(), BgKind::QUADS, kFaceAttributes, setCount, indices,
                       {&normals, nullptr, nullptr, &texCoords});
}

void buildConeBottom(BgGeom& geom, int segments, int setCount)
{
    IntegerList indices;
    Point3DList normals;
    Point2DList texCoords;
    // Writes no vertices. The indices reach segments + 1, so buildConeSide must have run before on
    // this bundle with the same segment count.
    coneTriangleIndices(false, true, segments, indices);
    addCapNormals(normals, -1.0, segments);
    bottomDiskTexCoords(segments, texCoords);
    writeBundleIndices(geom.triangles(), BgKind::TRIANGLES, kFaceAttributes, setCount, indices,
                       {&normals, nullptr, nullptr, &texCoords});
}

void buildConeWireframe(BgGeom& geom, double height, double bottomRadius, bool side, bool bottom,
                        int segments)
{
    IntegerList lines;
    coneLineIndices(side, bottom, segments, lines);
    buildWireframe(geom, axialPoints(true, height, bottomRadius, segments), lines);
}

void buildCylinder(BgGeom& geom, double height, double radius, bool top, bool side, bool bottom, int segments,
                   int setCount)
{
    writeBundleVertices(geom, axialPoints(false, height, radius, segments), AgTable::XYZ, kFaceAttributes,
                        setCount, {});
    IntegerList indices;
    Point3DList normals;
    Point2DList texCoords;
    // Indices come in the order top, side, bottom, and the attribute blocks below must follow it.
    // With 32 segments and all parts on, that is 96 + 192 + 96 = 384 corners.
    cylinderTriangleIndices(top, side, bottom, segments, indices);
    if (top) {
        addCapNormals(normals, 1.0, segments);
        topDiskTexCoords(segments, texCoords);
    }
    if (side) {
        cylinderSideNormals(segments, normals);
        cylinderSideTexCoords(segments, texCoords);
    }
    if (bottom) {
        addCapNormals(normals, -1.0, segments);
        bottomDiskTexCoords(segments, texCoords);
    }
    writeBundleIndices(geom.triangles(), BgKind::TRIANGLES, kFaceAttributes, setCount, indices,
                       {&normals, nullptr, nullptr, &texCoords});
}

void buildCylinderWireframe(BgGeom& geom, double height, double radius, bool top, bool side, bool bottom,
                            int segments)
{
    IntegerList lines;
    cylinderLineIndices(top, side, bottom, segments, lines);
    // The full vertex table is written whichever parts are on, because the line indices assume its
    // fixed numbering.
    buildWireframe(geom, axialPoints(false, height, radius, segments), lines);
}

void buildSphere(BgGeom& geom, double radius, int segments, int setCount)
{
    buildSphereWith(geom, radius, segments, setCount, false);
}

void buildSphereTextured(BgGeom& geom, double radius, int segments, int setCount)
{
    buildSphereWith(geom, radius, segments, setCount, true);
}

void buildSphereWireframe(BgGeom& geom, double radius, int segments)
{
    // Needed only to receive the helper's second result; a wireframe has no normals.
    Point3DList unitPoints;
    IntegerList lines;
    sphereLineIndices(segments, lines);
    buildWireframe(geom, spherePoints(segments, radius, unitPoints), lines);
}

} // namespace qwk
