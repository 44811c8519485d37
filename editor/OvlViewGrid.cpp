#include "editor/OvlView.h"

// Stand-ins until the editor has an environment manager of its own.
bool OvlView::refreshGrid()
{
    return false;
}

void OvlView::invalidateGrid() {}
