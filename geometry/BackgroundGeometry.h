// The geometry drawn around the viewer for Background and TextureBackground:
// the sky and ground colour sphere and the six panorama faces, all facing inwards.
#pragma once

namespace qwk {

class BgGeom;
class Color3FList;
class Color4FList;
class DoubleList;
class Point3DList;

// Faces: 0 back (+z), 1 bottom, 2 front (-z), 3 left (-x), 4 right (+x), 5 top.

// One ring of points per angle, one colour per ring. The bundle keeps its
// content when the angles are missing or empty or no colour is given.
void buildSkySphere(BgGeom& geom, double radius, int segments, const DoubleList* angles,
                    const Color3FList* colors, const Color4FList* colorsRgba);
void buildPanoramaFace(BgGeom& geom, double height, double width, int face, int subdivisions);
void buildPanoramaSide(BgGeom& geom, double height, double width, int face, int subdivisions);
void buildPanoramaCap(BgGeom& geom, double height, double width, bool top, int subdivisions);

// Unit grid points, row by row from the bottom. A face number that is not a
// side, or fewer than two subdivisions, gives no points.
void panoramaSidePoints(int subdivisions, int face, Point3DList& out);
// Fewer than one subdivision gives no points.
void panoramaCapPoints(int subdivisions, bool top, Point3DList& out);

} // namespace qwk
