/*
 * Finds a node's Locale through its scope and world, subscribes the node to the Locale's lifecycle
 * attributes and sorts the resulting events into restart, stop or nothing. When a link of that
 * chain is null, attaching does nothing and the world counts as not running.
 */
#include "noderuntime/WorldLifecycle.h"

#include "docmodel/GenEvent.h"
#include "runtime/Locale.h"
#include "runtime/PNode.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"

namespace vrml {

namespace {

Locale* localeOf(const PNode* node)
{
    PScope* scope = node ? node->scope() : nullptr;
    PWorld* world = scope ? scope->findWorld() : nullptr;
    return world ? world->locale() : nullptr;
}

} // namespace

void attachToWorldLifecycle(PNode* node)
{
    Locale* locale = localeOf(node);
    if (!locale)
        return;
    // These names must match those tested in classifyWorldEvent: one missing here is not
    // subscribed to, one missing there is classified as kNone.
    for (const wchar_t* name : {L"afterStartWorld", L"beforeStopWorld", L"worldHalted",
                                L"worldWillBeDestroyed", L"afterResetWorld"})
        node->attachToAttr(locale, name);
}

WorldLifecycle classifyWorldEvent(const qwk::GenAttrEvent& event)
{
    if (event.kind != qwk::GenEvent::kValueChanged)
        return WorldLifecycle::kNone;
    const std::wstring& name = event.attrName;
    if (name == L"afterStartWorld" || name == L"afterResetWorld")
        return WorldLifecycle::kRestart;
    if (name == L"beforeStopWorld" || name == L"worldHalted" || name == L"worldWillBeDestroyed")
        return WorldLifecycle::kStop;
    return WorldLifecycle::kNone;
}

bool worldIsRunning(const PNode* node)
{
    Locale* locale = localeOf(node);
    return locale && locale->isRunning();
}

} // namespace vrml
