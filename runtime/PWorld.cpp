#include "runtime/PWorld.h"

#include "runtime/EventMan.h"
#include "runtime/FullPScope.h"

namespace vrml {

PWorld::PWorld(Locale* locale, PScope* baseScope, bool mainWorld)
    : locale_(locale), mainWorld_(mainWorld), eventMan_(std::make_unique<EventMan>(this)),
      topScope_(std::make_unique<FullPScope>(this, baseScope, locale, false))
{
}

PWorld::~PWorld()
{
    eventsSuppressed = true;
    eventMan_->eventStack().clear();
    eventMan_->clearAllTypes();
    topScope_.reset();
    eventMan_.reset();
}

void PWorld::clear()
{
    const bool suppressed = eventsSuppressed;
    eventsSuppressed = true;
    eventMan_->eventStack().clear();
    eventMan_->clearAllTypes();
    eventMan_->busy = false;
    topScope_->clearContent();
    eventsSuppressed = suppressed;
}

} // namespace vrml
