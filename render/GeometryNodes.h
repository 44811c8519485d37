// Render nodes of a Shape's geometry: the common flags, and the four
// primitives, held as parameters that the frame pass tessellates itself.
#pragma once

#include "render/GeometryValues.h"
#include "render/RenderNode.h"

namespace vrml {

class RnGeometry : public RenderNode, public GeometryFlags {
  protected:
    // The creator passes the class's type code.
    RnGeometry(PNode* owner, RenderMan* manager, int32_t typeCode);
};

// The primitives' values are written by their first geometry update.
class RnBox : public RnGeometry, public BoxValues {
  public:
    RnBox(PNode* owner, RenderMan* manager, int32_t typeCode = kRnBox);
};

class RnCone : public RnGeometry, public ConeValues {
  public:
    RnCone(PNode* owner, RenderMan* manager, int32_t typeCode = kRnCone);
};

class RnCylinder : public RnGeometry, public CylinderValues {
  public:
    RnCylinder(PNode* owner, RenderMan* manager, int32_t typeCode = kRnCylinder);
};

class RnSphere : public RnGeometry, public SphereValues {
  public:
    RnSphere(PNode* owner, RenderMan* manager, int32_t typeCode = kRnSphere);
};

inline RnGeometry* asRnGeometry(RenderNode* n)
{
    return dynamic_cast<RnGeometry*>(n);
}
inline RnBox* asRnBox(RenderNode* n)
{
    return dynamic_cast<RnBox*>(n);
}
inline RnCone* asRnCone(RenderNode* n)
{
    return dynamic_cast<RnCone*>(n);
}
inline RnCylinder* asRnCylinder(RenderNode* n)
{
    return dynamic_cast<RnCylinder*>(n);
}
inline RnSphere* asRnSphere(RenderNode* n)
{
    return dynamic_cast<RnSphere*>(n);
}

} // namespace vrml
