// What an Anchor does under the pointer: a click hands its link to the
// Locale, hovering shows its description and URL in the status line.
#include "base/GStringList.h"
#include "base/QwkErrorHandler.h"
#include "base/StringList.h"
#include "docmodel/GenValue.h"
#include "noderuntime/AnchorData.h"
#include "runtime/Locale.h"
#include "runtime/PWorld.h"

namespace vrml {

namespace {

void toStringList(const qwk::GenValue* value, qwk::StringList& out)
{
    if (const qwk::GStringList* list = value ? value->getStringList() : nullptr)
        list->appendTo(out, std::wstring());
}

void showStatus(PWorld* world, const std::wstring& text)
{
    Locale* locale = world ? world->locale() : nullptr;
    if (locale && locale->errorHandler())
        locale->errorHandler()->showStatus(text);
}

} // namespace

void AnchorData::activate(bool over, bool button, PWorld* world)
{
    if (over && button)
        followLink(world);
    else
        showStatus(world, over ? statusText() : std::wstring());
}

void AnchorData::followLink(PWorld* world)
{
    Locale* locale = world ? world->locale() : nullptr;
    if (!locale || !world->running)
        return;
    qwk::StringList urls;
    qwk::StringList params;
    toStringList(url_, urls);
    toStringList(parameter_, params);
    if (urls.count() > 0)
        locale->requestLoadUrl(urls, params);
}

} // namespace vrml
