// The factories through which the framework document and view make the
// editor's application document and view, and the function types that carry them.
#pragma once

#include <functional>

class AppDoc;
class AppErrorHandler;
class AppView;
class SysApp;
class SysView;
class WnCDocument;

namespace qwk {
class GenElem;
}

// Flag 0 makes an OvDoc, any other flag a JdDoc, each owning a new, empty X3D
// document with undo recording on.
AppDoc* createAppDoc(int flag, WnCDocument* owner);
// Kind 3 makes an OvlView over the window and attaches its world (downloads
// allowed, the error collector, a main and a preview world); any other kind
// makes a JvView whose environment flags are the kind, attached the same way.
// The application object may be null.
AppView* createAppView(int kind, void* windowHandle, SysView* sysView, SysApp* sysApp, qwk::GenElem* root,
                       AppErrorHandler* errors);

using AppDocFactory = std::function<AppDoc*(int flag, WnCDocument* owner)>;
using AppViewFactory = std::function<AppView*(int kind, void* windowHandle, SysView* sysView, SysApp* sysApp,
                                              qwk::GenElem* root, AppErrorHandler* errors)>;
