/*
 * Makes the editor's document with its empty X3D root, and the view that shows such a root; a flag
 * or kind meant for something else gets null.
 */
#include "editor/AppFactories.h"

#include "editor/OvDoc.h"
#include "editor/OvlView.h"
#include "x3ddoc/G3dDoc.h"

namespace {

// The view kind of the editor's main view.
constexpr int kEditorViewKind = 3;

} // namespace

AppDoc* createAppDoc(int flag, WnCDocument* owner)
{
    if (flag != 0)
        return nullptr;
    auto* doc = new OvDoc(owner);
    // The root reports to the error handler held inside doc, so doc has to exist first.
    doc->setRoot(vrml::G3dDoc::newDoc(std::wstring(), doc->getErrorHandler(), true));
    return doc;
}

AppView* createAppView(int kind, void* windowHandle, SysView* sysView, SysApp* sysApp, qwk::GenElem* root,
                       AppErrorHandler* errors)
{
    if (kind != kEditorViewKind)
        return nullptr;
    auto* view = new OvlView(windowHandle, sysView, sysApp, dynamic_cast<vrml::G3dDoc*>(root));
    view->attachWorld(1, errors, true, true);
    return view;
}
