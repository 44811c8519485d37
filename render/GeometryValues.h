// The values of the geometry render nodes, declared once: the render node
// holds them as the runtime fills them and the engine record copies them
// whole (a primitive's record then scales its copy).
#pragma once

#include "base/Points.h"

namespace vrml {

// The flags every geometry has; a mesh record copies them.
struct GeometryFlags {
    bool surface = true;
    bool hasColor = false;
    bool solid = true;
    bool flatShading = true;
    // Set by the view's wireframe switch.
    bool drawAsLines = false;
};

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
