// The render node of an X3D Layout: its six fields, and the rectangle and
// scale it gives a LayoutLayer or LayoutGroup inside its parent's rectangle.
#pragma once

#include "base/GStringList.h"
#include "base/ItemLists.h"
#include "render/RenderNode.h"

namespace vrml {

// A rectangle with the scale applied to its children.
struct LayoutRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
};

class RnLayout : public RenderNode {
  public:
    RnLayout(PNode* owner, RenderMan* manager);

    // The child's rectangle and scale for the parent's (a layout layer passes
    // its viewport in pixels with scale 1). Missing entries and unknown
    // keywords leave the parent's values.
    void computeRectangle(double& x, double& y, double& width, double& height, double& scaleX, double& scaleY,
                          double parentX, double parentY, double parentWidth, double parentHeight,
                          double parentScaleX, double parentScaleY) const;
    LayoutRect computeRectangle(const LayoutRect& parent) const;

    qwk::GStringList align;
    qwk::DoubleList offset;
    qwk::GStringList offsetUnits;
    qwk::GStringList scaleMode;
    qwk::DoubleList size;
    qwk::GStringList sizeUnits;
};

inline RnLayout* asRnLayout(RenderNode* n)
{
    return dynamic_cast<RnLayout*>(n);
}

} // namespace vrml
