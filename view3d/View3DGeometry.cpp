// Geometric services of the view for the input workers and the editor:
// bounds, window points at a depth and pixel drags in scene units, all
// from the active layer record of the last frame.
#include "view3d/View3D.h"

#include "base/BoundingBox.h"
#include "base/Points.h"
#include "render/RenderMan.h"
#include "render/RnLayerData.h"

#include <cmath>

namespace vrml {

void View3D::getActiveLayerBounds(qwk::DBoundingBox& box) const
{
    if (renderMan_)
        renderMan_->getActiveLayerBounds(box);
}

void View3D::screenToWorldAtDepth(qwk::Point3D& out, double x, double y, double depth) const
{
    const RnLayerData* record = renderMan_ ? renderMan_->findActiveLayer() : nullptr;
    if (!record) {
        out = qwk::Point3D();
        return;
    }
    record->viewData.screenToWorldAtDepth(out, x, y, getWindowWidth(), getWindowHeight(), depth);
}

qwk::Point3D View3D::screenToWorldAtDepthValue(double x, double y, double depth) const
{
    qwk::Point3D out;
    screenToWorldAtDepth(out, x, y, depth);
    return out;
}

qwk::Point3D View3D::pixelsToSceneOffset(double dx, double dy) const
{
    double s = (getWindowWidth() + getWindowHeight()) * 0.5;
    if (s < 1)
        s = 1;
    qwk::Point3D center;
    double radius = 0;
    if (renderMan_)
        renderMan_->getActiveLayerCenter(center, radius);
    // A layer without size still drags by a usable amount.
    double u = radius * 0.25;
    if (std::fabs(u) <= qwk::kGeomTolerance)
        u = 2.5;
    return qwk::Point3D(5 * u * dx / s, 5 * u * dy / s, 0);
}

double View3D::getSideStepSize() const
{
    return std::fabs(pixelsToSceneOffset(50, 50).x);
}

} // namespace vrml
