// The factories through which the framework document and view make the
// application's document and view. The application hands its own in when it
// makes a framework document or view.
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

// Makes the application document of the flag (0 for the main document) for
// the framework document that will own it.
using AppDocFactory = std::function<AppDoc*(int flag, WnCDocument* owner)>;
// Makes the application view of the kind over the window, for the document's
// root and error collector; the application object may be null.
using AppViewFactory = std::function<AppView*(int kind, void* windowHandle, SysView* sysView, SysApp* sysApp,
                                              qwk::GenElem* root, AppErrorHandler* errors)>;
