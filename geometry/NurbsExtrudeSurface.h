// The swept surface of the NURBS swept and swung surface nodes: a cross-section
// path carried along a trajectory path, sampled into a grid of points and normals.
#pragma once

#include "geometry/NurbsContour.h"

namespace qwk {

class NurbsExtrudeSurface {
  public:
    NurbsExtrudeSurface();
    virtual ~NurbsExtrudeSurface();

    NurbsExtrudeSurface(const NurbsExtrudeSurface&) = delete;
    NurbsExtrudeSurface& operator=(const NurbsExtrudeSurface&) = delete;

    NurbsContour& crossSection() { return m_crossSection; }
    NurbsContour& trajectory() { return m_trajectory; }

    // Appends the grid, trajectory samples outer and cross-section samples
    // inner; uCount counts the cross-section samples, vCount the trajectory's.
    // An empty path, or a grid beyond the caps, gives no points and counts of 0.
    void tessellate(Point3DList& points, Point3DList& normals, int& uCount, int& vCount,
                    int crossSectionTessellation, int trajectoryTessellation) const;

  private:
    NurbsContour m_crossSection;
    NurbsContour m_trajectory;
};

} // namespace qwk
