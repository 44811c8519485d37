// Default texture coordinates from a bounding box: s runs along the box's
// longest extent and t along the second longest, each from 0 to 1.
#pragma once

#include "base/Points.h"

namespace qwk {

struct DBoundingBox;

struct BoxTexMapping {
    int sAxis = 0;
    int tAxis = 1;
    float sMin = 0.0f;
    float tMin = 0.0f;
    double sExtent = 0.0;
    double tExtent = 0.0;

    // Ties keep the earlier axis (x before y before z).
    explicit BoxTexMapping(const DBoundingBox& box);
    // False when either chosen extent is within the tolerance of 0.
    bool usable() const;
    Point2D map(const Point3D& v) const;
    bool operator==(const BoxTexMapping&) const = default;
};

} // namespace qwk
