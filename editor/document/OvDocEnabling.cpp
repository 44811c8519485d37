/*
 * Decides from the view's mode and the root document whether scene commands are offered; having no
 * 3D view counts as not previewing.
 */
#include "editor/document/OvDoc.h"

#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dDoc.h"

bool OvDoc::isNotPreviewing() const
{
    auto* view = dynamic_cast<App3DView*>(this->view());
    return !view || !view->isPreviewMode();
}

bool OvDoc::canUseSceneCommands() const
{
    const vrml::G3dDoc* doc = document();
    return doc && isNotPreviewing() && !doc->isEditingProto();
}
