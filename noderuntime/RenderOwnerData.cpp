#include "noderuntime/RenderOwnerData.h"

// No runtime data exists yet: an LOD has no level to hand out and a
// Billboard no field to write back to.

namespace vrml {

RenderNode* LODData::getChildRenderNode(PNode*, int)
{
    return nullptr;
}

void BillboardData::sendAxisOfRotation(PNode*, const qwk::Point3D&) {}

} // namespace vrml
