// The registry of one view's mode handlers, in registration order. It owns
// them and releases every one when it goes; AppView picks the current one here.
#pragma once

#include <string>
#include <vector>

class AppModeHandler;
class AppView;

class AppModeMan {
  public:
    explicit AppModeMan(AppView* owner) : owner_(owner) {}
    AppModeMan(const AppModeMan&) = delete;
    AppModeMan& operator=(const AppModeMan&) = delete;
    // Releases every handler, in order.
    ~AppModeMan();

    // Takes the handler and gives it the view and the view's SysView.
    void addHandler(const std::wstring& name, AppModeHandler* handler);
    // The handler of that name (the view's current mode name when empty), the
    // first one registered when none has it, null when there is none.
    AppModeHandler* findHandler(const std::wstring& name) const;

    const std::vector<std::wstring>& names() const { return names_; }
    AppView* owner() const { return owner_; }

  private:
    std::vector<AppModeHandler*> handlers_;
    std::vector<std::wstring> names_;
    AppView* owner_;
};

// The free form of AppModeMan::addHandler that AppView::registerModeHandlers uses.
void appendModeHandler(AppModeMan* manager, const std::wstring& name, AppModeHandler* handler);
