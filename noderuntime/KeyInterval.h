// The key search and the unit-vector blend that keyed interpolation shares:
// which two entries a fraction falls between, and how far along.
#pragma once

namespace qwk {
class DoubleList;
struct Point3D;
} // namespace qwk

namespace vrml {

// Keys in stored order (neither sorted nor checked): the first interval whose
// upper key reaches the fraction wins; null or no keys give t 0 at entry 0,
// a fraction beyond the last key gives t 1 at the last entry.
void findKeyInterval(const qwk::DoubleList* keys, double fraction, double& t, int& i0, int& i1);
// Spherical blend of two directions; out is normalised, and the blend of
// opposite vectors (zero length) gives a for t < 0.5, else b.
void interpolateUnitVectors(qwk::Point3D& out, double t, const qwk::Point3D& a, const qwk::Point3D& b);

} // namespace vrml
