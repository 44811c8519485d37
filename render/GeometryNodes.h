// Render nodes of a Shape's geometry: the common flags, and the four
// primitives, held as parameters that the frame pass tessellates itself.
#pragma once

#include "base/Points.h"
#include "render/RenderNode.h"

namespace vrml {

class RnGeometry : public RenderNode {
  public:
    bool surface = true;
    bool hasColor = false;
    bool solid = true;
    bool flatShading = true;
    // Set by the view's wireframe switch.
    bool drawAsLines = false;

  protected:
    // The creator passes the class's type code.
    RnGeometry(PNode* owner, RenderMan* manager, int32_t typeCode);
};

// The primitives' values are written by their first geometry update.
class RnBox : public RnGeometry {
  public:
    RnBox(PNode* owner, RenderMan* manager, int32_t typeCode = kRnBox);

    qwk::Point3D size;
};

class RnCone : public RnGeometry {
  public:
    RnCone(PNode* owner, RenderMan* manager, int32_t typeCode = kRnCone);

    double bottomRadius = 0.0;
    double height = 0.0;
    bool side = false;
    bool bottom = false;
};

class RnCylinder : public RnGeometry {
  public:
    RnCylinder(PNode* owner, RenderMan* manager, int32_t typeCode = kRnCylinder);

    double radius = 0.0;
    double height = 0.0;
    bool side = false;
    bool top = false;
    bool bottom = false;
};

class RnSphere : public RnGeometry {
  public:
    RnSphere(PNode* owner, RenderMan* manager, int32_t typeCode = kRnSphere);

    double radius = 0.0;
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
