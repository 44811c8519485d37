#include "editor/frame/AppFactories.h"

#include "appframe/WnCView.h"
#include "editor/document/OvDoc.h"
#include "editor/view/OvlView.h"
#include "view3d/window/JdDoc.h"
#include "view3d/window/JvView.h"
#include "x3ddoc/G3dDoc.h"

AppDoc* createAppDoc(int flag, WnCDocument* owner)
{
    // Any flag but 0 is a dialog's preview: the plain document.
    App3DDoc* doc = flag != 0 ? static_cast<App3DDoc*>(new JdDoc(owner)) : new OvDoc(owner);
    doc->setRoot(vrml::G3dDoc::newDoc(std::wstring(), doc->getErrorHandler(), true));
    return doc;
}

AppView* createAppView(int kind, void* windowHandle, SysView* sysView, SysApp* sysApp, qwk::GenElem* root,
                       AppErrorHandler* errors)
{
    // Every other kind is the alternative view; the kind is its environment flags.
    App3DView* view = kind == WnCView::kEditorViewKind
                          ? static_cast<App3DView*>(
                                new OvlView(windowHandle, sysView, sysApp, dynamic_cast<vrml::G3dDoc*>(root)))
                          : new JvView(windowHandle, sysView, sysApp, true, kind);
    view->attachWorld(1, errors, true, true);
    return view;
}
