// One runtime world (the main or the preview world of a Locale): its top
// scope, event manager and run-state flags.
#pragma once

#include "base/StringList.h"
#include "docmodel/GenViewState.h"

#include <memory>
#include <string>

namespace vrml {

class EventMan;
class FullPScope;
class G3dView;
class Locale;
class PScope;

class PWorld {
  public:
    // The top scope's parent is the Locale's base scope.
    PWorld(Locale* locale, PScope* baseScope, bool mainWorld);
    PWorld(const PWorld&) = delete;
    PWorld& operator=(const PWorld&) = delete;
    virtual ~PWorld();

    Locale* locale() const { return locale_; }
    FullPScope* topScope() const { return topScope_.get(); }
    EventMan* eventMan() const { return eventMan_.get(); }
    bool isMainWorld() const { return mainWorld_; }

    // Empties the top scope and drops the event manager: the world then
    // neither steps nor files nodes.
    void clear();

    // Every layer, and its environment, takes the mode and lists.
    void setNavigationModes(const std::wstring& mode, const qwk::StringList& screen,
                            const qwk::StringList& internal);
    bool stepNavigation();
    // The event manager's step at that time; nothing without an event manager.
    void step(double time);
    // Unless events are suppressed, every root node gets the Locale's base URL.
    void applyBaseUrl();

    // The element's attributes into its item of this world's view state (made on first use).
    void saveViewState(G3dView* element);
    void applyViewState(G3dView* element);
    qwk::GenViewState& viewState() { return viewState_; }

    bool running = false;
    bool paused = false;
    bool eventsSuppressed = false;
    bool changed = true;
    std::wstring navigationMode;
    qwk::StringList screenNavModes;
    qwk::StringList internalNavModes;

  private:
    Locale* locale_;
    bool mainWorld_;
    qwk::GenViewState viewState_;
    std::unique_ptr<EventMan> eventMan_;
    std::unique_ptr<FullPScope> topScope_;
};

} // namespace vrml
