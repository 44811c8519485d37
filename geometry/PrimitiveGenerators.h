// Unit shapes of the primitives, the background shells and the elevation grid:
// vertex positions, index patterns and per-index normal and texture lists.
#pragma once

namespace qwk {

struct Point3D;
class Point2DList;
class Point3DList;
class IntegerList;
class DoubleList;

// Point k of n on a circle around the y axis: point 0 lies at -z of the centre,
// increasing k turns towards -x.
Point3D circlePoint(const Point3D& centre, double r, int k, int n, float offset);

// Vertex positions. "Clears" empties out first; the others append.
void boxCorners(const Point3D& a, const Point3D& b, Point3DList& out); // clears
void unitConeVertices(int n, Point3DList& out);
void unitCylinderVertices(int n, Point3DList& out);
void unitSphereVertices(int n, Point3DList& out); // clears
void circlePoints(const Point3D& centre, double r, int n, Point3DList& out);
void latitudeRings(int n, const DoubleList& angles, Point3DList& out);
// Elevation grid, last row of heights first. False (out untouched) when the
// heights are missing or too few; true with an empty out for no rows or columns.
bool gridPoints(Point3DList& out, int columns, int rows, const DoubleList* heights, double xSpacing,
                double zSpacing);

// Box tables over the corner numbering of boxCorners.
void boxLineIndices(IntegerList& out);     // clears
void boxTriangleIndices(IntegerList& out); // clears
void boxFaceNormals(Point3DList& out);
void boxFaceTexCoords(Point2DList& out); // clears

// Index patterns.
void ringLineIndices(int start, int count, IntegerList& out);
void spokeLineIndices(int a, int b, int count, IntegerList& out);
void coneLineIndices(bool side, bool base, int n, IntegerList& out);                     // clears
void cylinderLineIndices(bool top, bool side, bool bottom, int n, IntegerList& out);     // clears
void sphereLineIndices(int n, IntegerList& out);                                         // clears
void coneSideQuadIndices(int n, IntegerList& out);                                       // clears
void coneTriangleIndices(bool side, bool base, int n, IntegerList& out);                 // clears
void cylinderTriangleIndices(bool top, bool side, bool bottom, int n, IntegerList& out); // clears
void sphereQuadIndices(int n, IntegerList& out);                                         // clears
void sphereTriangleIndices(int n, IntegerList& out);                                     // clears
void ringStripIndices(int c, const DoubleList& angles, IntegerList& out);
void gridTriangleIndices(int n, IntegerList& out);

// Per-index normals, parallel to the index patterns named in their comments.
void coneSideNormals(int n, double radial, double vertical, Point3DList& out);     // cone side triangles
void coneSideQuadNormals(int n, double radial, double vertical, Point3DList& out); // coneSideQuadIndices
void cylinderSideNormals(int n, Point3DList& out);               // side of cylinderTriangleIndices
void inwardNormals(const Point3DList& points, Point3DList& out); // clears

// Texture coordinates (s, t).
void coneSideTexCoords(int n, Point2DList& out);
void coneSideQuadTexCoords(int n, Point2DList& out);
void cylinderSideTexCoords(int n, Point2DList& out);
void bottomDiskTexCoords(int n, Point2DList& out); // backwards base fan, bottom cap
void topDiskTexCoords(int n, Point2DList& out);    // top cap of cylinderTriangleIndices
void unitSphereTexCoords(int n, Point2DList& out); // clears; one per sphere vertex
void gridTexCoords(int n, Point2DList& out);

} // namespace qwk
