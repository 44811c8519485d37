// One runtime world (the main or the preview world of a Locale): its top
// scope, event manager and run-state flags.
#pragma once

#include <memory>

namespace vrml {

class EventMan;
class FullPScope;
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

    // Empties the top scope with events suppressed; the world then files no nodes.
    void clear();

    bool running = false;
    bool paused = false;
    bool eventsSuppressed = false;
    bool changed = false;

  private:
    Locale* locale_;
    bool mainWorld_;
    std::unique_ptr<EventMan> eventMan_;
    std::unique_ptr<FullPScope> topScope_;
};

} // namespace vrml
