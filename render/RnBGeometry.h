// The render node of every mesh, line and point geometry: ready-made vertex
// and index tables, kept between frames and rebuilt only on a change.
#pragma once

#include "render/GeometryNodes.h"

#include <memory>

namespace qwk {
class BgGeom;
}

namespace vrml {

class RnBGeometry : public RnGeometry {
  public:
    // surfaceGeometry: true for surface geometries, false for lines and points.
    RnBGeometry(PNode* owner, RenderMan* manager, bool surfaceGeometry, int32_t typeCode = kRnBGeometry);
    ~RnBGeometry() override;

    // Empties the tables; nothing counts as built.
    void clearGeometry();
    // As clearGeometry, and the index lists are emptied as well.
    void resetGeometry();

    qwk::BgGeom& geom() { return *geom_; }

    bool verticesBuilt = false;
    bool linesBuilt = false;
    bool trianglesBuilt = false;
    bool surfaceGeometry;

  private:
    std::unique_ptr<qwk::BgGeom> geom_;
};

inline RnBGeometry* asRnBGeometry(RenderNode* n)
{
    return dynamic_cast<RnBGeometry*>(n);
}

} // namespace vrml
