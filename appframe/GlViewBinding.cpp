/*
 * Connects the renderer of a 3D view to the drawing surface of its host, disconnects it again, and
 * sizes a view to a surface. Binding and releasing find the View3D by a dynamic cast, so a null
 * view or one of another class is left alone.
 */
#include "appframe/GlViewBinding.h"

#include "appframe/core/AppView.h"
#include "render/DrawingSurface.h"
#include "render/RenderMan.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"

namespace {

vrml::View3D* view3dOf(AppView* view)
{
    auto* view3d = dynamic_cast<App3DView*>(view);
    return view3d ? view3d->view3d() : nullptr;
}

} // namespace

bool bindViewRenderer(AppView* view)
{
    vrml::View3D* view3d = view3dOf(view);
    if (!view3d || !view->drawingSurface())
        return false;
    const bool bound = view3d->getRenderMan()->bindContext(view->drawingSurface());
    // Requested even when binding failed.
    view3d->requestUpdate();
    return bound;
}

void releaseViewRenderer(AppView* view)
{
    vrml::View3D* view3d = view3dOf(view);
    if (!view3d)
        return;
    view3d->getRenderMan()->unbindContext();
    view3d->requestUpdate();
}

void fitViewToSurface(AppView* view, const vrml::DrawingSurface* surface)
{
    if (!view || !surface)
        return;
    const int width = surface->width();
    const int height = surface->height();
    // Skipped only when both sides are 0.
    if (width != 0 || height != 0)
        view->resize(width, height);
}
