// How the navigation reads a layer's scene box: one test of whether the box
// can frame a view, shared by the standard views, the tours and the step size.
#pragma once

namespace qwk {
struct DBoundingBox;
struct Point3D;
} // namespace qwk

namespace vrml {

// The box's centre and half diagonal when it is valid, finite, not empty and
// both values are finite; corners beyond about 1e154 pass the flags but
// overflow the diagonal. Any other box counts as an empty box at the origin:
// false, with the origin and 0.
bool sceneBoxFraming(const qwk::DBoundingBox& box, qwk::Point3D& center, double& halfDiagonal);

} // namespace vrml
