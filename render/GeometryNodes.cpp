/*
 * Passes owner, manager and type code from each primitive up to the render node base; the shared
 * geometry constructor adds the geometry kind, so a primitive chooses only its type code.
 */
#include "render/GeometryNodes.h"

namespace vrml {

RnGeometry::RnGeometry(PNode* owner, RenderMan* manager, int32_t typeCode)
    : RenderNode(owner, manager, typeCode, kKindGeometry)
{
}

RnBox::RnBox(PNode* owner, RenderMan* manager, int32_t typeCode) : RnGeometry(owner, manager, typeCode) {}

RnCone::RnCone(PNode* owner, RenderMan* manager, int32_t typeCode) : RnGeometry(owner, manager, typeCode) {}

RnCylinder::RnCylinder(PNode* owner, RenderMan* manager, int32_t typeCode)
    : RnGeometry(owner, manager, typeCode)
{
}

RnSphere::RnSphere(PNode* owner, RenderMan* manager, int32_t typeCode) : RnGeometry(owner, manager, typeCode)
{
}

} // namespace vrml
