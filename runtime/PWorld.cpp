/*
 * Ties a top scope to the event manager that drives it, and keeps per-view state and navigation
 * settings beside them. Stepping goes to the event manager, navigation to the top scope's layers.
 * Both teardown paths suppress events and empty the event stack before touching the scope, and
 * drop the manager last.
 */
#include "runtime/PWorld.h"

#include "runtime/EventMan.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PLayerList.h"
#include "runtime/PNode.h"
#include "view3d/G3dView.h"

namespace vrml {

// Members initialise in declaration order, so eventMan_ exists before FullPScope receives this
// world, while EventMan receives it with topScope_ still null.
PWorld::PWorld(Locale* locale, PScope* baseScope, bool mainWorld)
    : locale_(locale), mainWorld_(mainWorld), eventMan_(std::make_unique<EventMan>(this)),
      topScope_(std::make_unique<FullPScope>(this, baseScope, locale, false))
{
}

PWorld::~PWorld()
{
    viewState_.clear();
    eventsSuppressed = true;
    if (eventMan_) {
        eventMan_->eventStack().clear();
        eventMan_->clearAllTypes();
    }
    topScope_.reset();
    eventMan_.reset();
}

void PWorld::setNavigationModes(const std::wstring& mode, const qwk::StringList& screen,
                                const qwk::StringList& internal)
{
    navigationMode = mode;
    // Neither argument may be the world's own list, since it would be emptied before being copied.
    screenNavModes.clear();
    internalNavModes.clear();
    for (int i = 0; i < screen.count(); ++i)
        screenNavModes.add(screen.get(i));
    for (int i = 0; i < internal.count(); ++i)
        internalNavModes.add(internal.get(i));
    topScope_->layers().setNavigationModes(mode, screen, internal);
}

bool PWorld::stepNavigation()
{
    return topScope_->layers().stepNavigation();
}

void PWorld::saveViewState(G3dView* element)
{
    if (!element)
        return;
    // A missing item and one of another type both give null, so either way a new state is added.
    auto* state = dynamic_cast<G3dViewState*>(viewState_.findItemFor(element));
    if (!state) {
        state = new G3dViewState(element);
        viewState_.addItem(state);
    }
    element->saveState(*state);
}

void PWorld::applyViewState(G3dView* element)
{
    if (auto* state = element ? dynamic_cast<G3dViewState*>(viewState_.findItemFor(element)) : nullptr)
        element->applyState(*state);
}

void PWorld::applyBaseUrl()
{
    if (eventsSuppressed || !locale_)
        return;
    const std::wstring url = locale_->getBaseUrl();
    // The loop walks a copy, so it stays valid even if the root list changes meanwhile.
    const std::vector<PNode*> roots = topScope_->rootField()->value().mfNode()->items();
    for (PNode* root : roots)
        if (root)
            root->setBaseUrl(url);
    // RUpdater reads this flag to walk the scenes again, then resets it.
    changed = true;
}

void PWorld::clear()
{
    eventsSuppressed = true;
    if (eventMan_) {
        eventMan_->eventStack().clear();
        eventMan_->clearAllTypes();
        eventMan_->busy = false;
    }
    topScope_->clearContent();
    eventsSuppressed = false;
    eventMan_.reset();
    // Without its event manager the world neither steps nor files nodes.
    eventsSuppressed = true;
}

void PWorld::step(double time)
{
    if (eventMan_)
        eventMan_->processEvents(time, this);
}

} // namespace vrml
