// The view's queries at window points: the eye ray of the active layer and
// the node locator.
#include "noderuntime/PNodeLocator.h"
#include "render/RenderMan.h"
#include "render/RnLayerData.h"
#include "view3d/View3D.h"

namespace vrml {

void View3D::screenToRay(int x, int y, qwk::Point3D& nearPoint, qwk::Point3D& farPoint) const
{
    const RnLayerData* layer = renderMan_ ? renderMan_->findActiveLayer() : nullptr;
    if (!layer)
        return;
    layer->viewData.screenToRay(x, y, nearPoint, farPoint, renderMan_->windowWidth, renderMan_->windowHeight);
}

PNodeLocator* View3D::createNodeLocator()
{
    return new PNodeLocator(*this);
}

} // namespace vrml
