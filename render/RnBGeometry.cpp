/*
 * Empties the geometry tables together with the flags that say which are built, so that stale
 * tables are not taken for ready ones.
 */
#include "render/RnBGeometry.h"

#include "geometry/BgGeom.h"

namespace vrml {

RnBGeometry::RnBGeometry(PNode* owner, RenderMan* manager, bool surface, int32_t typeCode)
    : RnGeometry(owner, manager, typeCode), surfaceGeometry(surface), geom_(std::make_unique<qwk::BgGeom>())
{
}

RnBGeometry::~RnBGeometry()
{
    geom_->clear();
}

void RnBGeometry::clearGeometry()
{
    verticesBuilt = false;
    geom_->clear();
    linesBuilt = false;
    trianglesBuilt = false;
}

void RnBGeometry::resetGeometry()
{
    clearGeometry();
    // Index lists need their own call here.
    geom_->clearIndices();
    linesBuilt = false;
    trianglesBuilt = false;
}

} // namespace vrml
