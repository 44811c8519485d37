// One collision test of the avatar moving through a layer: the swept box, the
// triangles collected in it, and the step-by-step advance along z.
#pragma once

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "render/TriangleClip.h"

namespace vrml {

class CollideSweep {
  public:
    // The sweep box runs from the eye along -z (towardsNegZ) or +z over the
    // length, widened by the radius; the view matrix takes layer coordinates
    // into the sweep's frame, the viewer matrix the sweep's frame back.
    void setup(double radius, double height, double stepHeight, double length, bool towardsNegZ,
               bool terrainFollowing, const qwk::Matrix4D& view, const qwk::Matrix4D& viewer);
    // Keeps only the parts of the collected triangles inside the corridor of
    // the sweep: x within the radius, z within the sweep box.
    void clipToCorridor();
    // Moves the avatar by up to t along the sweep (sign s); returns the
    // distance covered. blocked tells that an obstacle or a step without head
    // room ended the move.
    double advance(double t, double s, bool& blocked);

    bool terrainFollowing = false;
    bool towardsNegZ = true;
    qwk::Matrix4D viewMatrix;
    double radius = 0.25;
    double height = 1.6;
    double stepHeight = 0.75;
    qwk::DBoundingBox sweepBox;
    qwk::DBoundingBox worldBox;
    ClipTriangles triangles;
    // Change of the eye height, and the signed displacement along z, so far.
    double verticalOffset = 0.0;
    double forwardOffset = 0.0;
    // The lowest point the search for ground reaches.
    double floor = -16000.0;

  private:
    // Of two z values, whether a lies nearer along the sweep than b.
    bool nearer(double a, double b) const { return towardsNegZ ? a > b : a < b; }
    // The nearest z of the points, start when there is none nearer.
    double nearestZ(const ClipTriangles& zone, double start) const;
};

} // namespace vrml
