// Framing the view on a freshly built scene, shared by opening, prototype
// editing and preview mode.
#include "editor/document/OvDoc.h"

#include "base/BoundingBox.h"
#include "editor/view/OvlView.h"

bool OvDoc::fitViewToScene()
{
    OvlView* view = editorView();
    if (!view)
        return false;
    qwk::DBoundingBox box;
    view->onSceneLoaded(box);
    return view->refreshGrid();
}
