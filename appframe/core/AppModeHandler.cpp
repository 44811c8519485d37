/*
 * Keeps a handler's cursor name and its links to window and view.
 */
#include "appframe/core/AppModeHandler.h"

#include "appframe/core/SysView.h"

#include <utility>

AppModeHandler::AppModeHandler(std::wstring name) : name_(std::move(name)) {}

void AppModeHandler::setCursorName(const std::wstring& name)
{
    cursorName_ = name;
    // Before bindView there is no window, so the name is only stored.
    if (sysView_)
        sysView_->setCursor(name);
}

void AppModeHandler::bindView(SysView* sysView, AppView* appView)
{
    sysView_ = sysView;
    appView_ = appView;
}
