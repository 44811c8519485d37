// The grid and axes of the view's active layer, reached through the editor's
// environment of that layer.
#include "editor/view/OvlView.h"

#include "runtime/Locale.h"
#include "runtime/PLayer.h"
#include "view3d/EnvGrid.h"
#include "view3d/HudAxes.h"

// The one gate for the grid and axes functions below: a missing world, layer or environment, or an
// environment of another class, gives null, and the callers then do nothing or answer false.
OvlEnvironScopeMan* OvlView::activeEnvironment() const
{
    vrml::Locale* world = locale();
    vrml::PLayer* layer = world ? world->activeLayer() : nullptr;
    return layer ? dynamic_cast<OvlEnvironScopeMan*>(layer->environScopeMan()) : nullptr;
}

vrml::EnvGrid* OvlView::activeGrid() const
{
    OvlEnvironScopeMan* environment = activeEnvironment();
    return environment ? environment->grid() : nullptr;
}

// Fits at once, whereas invalidateGrid only sets a flag for a later update.
bool OvlView::refreshGrid()
{
    vrml::EnvGrid* grid = activeGrid();
    return grid && grid->fitToScene();
}

void OvlView::invalidateGrid()
{
    if (vrml::EnvGrid* grid = activeGrid())
        grid->setRefitPending(true);
}

bool OvlView::axesVisible() const
{
    // The axes are tested apart from the environment, which can exist without them.
    OvlEnvironScopeMan* environment = activeEnvironment();
    return environment && environment->axes() && environment->axes()->isVisible();
}

void OvlView::showAxes(bool on)
{
    OvlEnvironScopeMan* environment = activeEnvironment();
    if (environment && environment->axes())
        environment->axes()->setVisible(on);
}

bool OvlView::gridVisible() const
{
    vrml::EnvGrid* grid = activeGrid();
    return grid && grid->isVisible();
}

void OvlView::showGrid(bool on)
{
    vrml::EnvGrid* grid = activeGrid();
    if (!grid)
        return;
    // Hiding stops after this call, so the fit runs only for a grid being shown.
    grid->setVisible(on);
    if (on)
        grid->fitToScene();
}
