/*
 * Connects the grid to its settings dialog, editing local copies so that Cancel leaves the grid
 * untouched.
 */
#include "editor/view/DlgGridSetting.h"
#include "editor/view/OvlView.h"
#include "view3d/EnvGrid.h"

bool OvlView::editGridSettings(vrml::EnvGrid* grid)
{
    if (!grid)
        return false;
    qwk::Point3D center = grid->getGridCenter();
    int lineCount = grid->getGridLineCount();
    double spacing = grid->getGridSpacing();
    if (!runGridSettings(center.x, center.y, center.z, lineCount, spacing))
        return false;
    // Reached only after OK; all three setters run even for unchanged values.
    grid->setGridCenter(center);
    grid->setGridLineCount(lineCount);
    grid->setGridSpacing(spacing);
    return true;
}
