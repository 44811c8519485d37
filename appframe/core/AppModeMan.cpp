/*
 * Keeps handlers and their names in two parallel vectors, filled together so that one index serves
 * both, and looks them up by name in registration order.
 */
#include "appframe/core/AppModeMan.h"

#include "appframe/core/AppModeHandler.h"
#include "appframe/core/AppView.h"

AppModeMan::~AppModeMan()
{
    for (AppModeHandler* handler : handlers_)
        handler->release();
}

void AppModeMan::addHandler(const std::wstring& name, AppModeHandler* handler)
{
    if (!handler)
        return;
    handler->bindView(owner_ ? owner_->sysView() : nullptr, owner_);
    handlers_.push_back(handler);
    names_.push_back(name);
}

AppModeHandler* AppModeMan::findHandler(const std::wstring& name) const
{
    if (handlers_.empty())
        return nullptr;
    // Without an owner an empty name is searched for as it stands.
    const std::wstring wanted = name.empty() && owner_ ? owner_->getCurrentModeName() : name;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        // The first match wins: a later handler under the same name is not found here, yet is
        // still released with the rest.
        if (names_[i] == wanted)
            return handlers_[i];
    }
    return handlers_.front();
}

void appendModeHandler(AppModeMan* manager, const std::wstring& name, AppModeHandler* handler)
{
    // Without a manager nobody would own the handler.
    if (manager)
        manager->addHandler(name, handler);
    else if (handler)
        handler->release();
}
