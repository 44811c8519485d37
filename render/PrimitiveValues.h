// The sizes and parts of the four primitives, declared once: the render node
// holds them as the runtime fills them and the engine record copies them
// whole before scaling its copy.
#pragma once

#include "base/Points.h"

namespace vrml {

struct BoxValues {
    qwk::Point3D size;
};

struct ConeValues {
    double bottomRadius = 0.0;
    double height = 0.0;
    bool side = false;
    bool bottom = false;
};

struct CylinderValues {
    double radius = 0.0;
    double height = 0.0;
    bool side = false;
    bool top = false;
    bool bottom = false;
};

struct SphereValues {
    double radius = 0.0;
};

} // namespace vrml
