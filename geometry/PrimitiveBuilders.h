// Builders of the four X3D primitives (box, cone, cylinder, sphere) and their
// wireframes into a geometry bundle; the renderer calls them with 32 segments.
#pragma once

namespace qwk {

class BgGeom;
struct Point3D;

// Each rebuilds the whole bundle, except buildConeBottom, which adds the base
// to the vertex table buildConeSide left.
void buildBox(BgGeom& geom, const Point3D& size, int setCount);
void buildBoxWireframe(BgGeom& geom, const Point3D& size);
void buildCone(BgGeom& geom, double height, double bottomRadius, bool side, bool bottom, int segments,
               int setCount);
void buildConeSide(BgGeom& geom, double height, double bottomRadius, int segments, int setCount);
void buildConeBottom(BgGeom& geom, int segments, int setCount);
void buildConeWireframe(BgGeom& geom, double height, double bottomRadius, bool side, bool bottom,
                        int segments);
void buildCylinder(BgGeom& geom, double height, double radius, bool top, bool side, bool bottom, int segments,
                   int setCount);
void buildCylinderWireframe(BgGeom& geom, double height, double radius, bool top, bool side, bool bottom,
                            int segments);
void buildSphere(BgGeom& geom, double radius, int segments, int setCount);
void buildSphereTextured(BgGeom& geom, double radius, int segments, int setCount);
void buildSphereWireframe(BgGeom& geom, double radius, int segments);

} // namespace qwk
