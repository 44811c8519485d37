#include "view3d/JvEnvironScopeMan.h"

#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "runtime/PWorld.h"
#include "runtime/ZScope.h"
#include "view3d/EnvGrid.h"
#include "view3d/HudAxes.h"

namespace vrml {

void JvEnvironScopeMan::createEnvironment(PLayer* layer, FullPScope* environment, Locale* locale)
{
    // The overlays belong to the layer's world, which keeps them with its view
    // state; without a world there is nowhere to keep them.
    PWorld* world = layer && layer->world() ? layer->world() : (locale ? locale->currentWorld() : nullptr);
    if (!world || !environment)
        return;
    View3D* view = locale ? locale->view() : nullptr;
    const ZScope scope(static_cast<PScope*>(environment));
    if (flags_ & kGrid) {
        grid_ = new EnvGrid(layer);
        grid_->attach(view, layer, scope, locale);
        world->viewState().addItem(grid_);
    }
    if (flags_ & kAxes) {
        axes_ = new HudAxes(layer);
        axes_->attach(view, layer, scope, locale);
        world->viewState().addItem(axes_);
    }
}

} // namespace vrml
