// The editor's factories of its application document and view, handed to the
// framework document and view.
#pragma once

#include "appframe/AppObjectFactories.h"

// Flag 0 makes an OvDoc, any other flag a JdDoc, each owning a new, empty X3D
// document with undo recording on.
AppDoc* createAppDoc(int flag, WnCDocument* owner);
// Kind 3 makes an OvlView over the window and attaches its world (downloads
// allowed, the error collector, a main and a preview world); any other kind
// makes a JvView whose environment flags are the kind, attached the same way.
// The application object may be null.
AppView* createAppView(int kind, void* windowHandle, SysView* sysView, SysApp* sysApp, qwk::GenElem* root,
                       AppErrorHandler* errors);
