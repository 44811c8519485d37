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

    bool operator==(const BoxValues&) const = default;
};

struct ConeValues {
    double bottomRadius = 0.0;
    double height = 0.0;
    bool side = false;
    bool bottom = false;

    bool operator==(const ConeValues&) const = default;
};

struct CylinderValues {
    double radius = 0.0;
    double height = 0.0;
    bool side = false;
    bool top = false;
    bool bottom = false;

    bool operator==(const CylinderValues&) const = default;
};

struct SphereValues {
    double radius = 0.0;

    bool operator==(const SphereValues&) const = default;
};

} // namespace vrml
