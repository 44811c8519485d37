/*
 * Caches an Anchor's three field values and builds the status text from them, treating a missing
 * field as empty.
 */
#include "noderuntime/AnchorData.h"

#include "base/GStringList.h"
#include "docmodel/GenValue.h"
#include "noderuntime/NodeFieldCache.h"

namespace vrml {

AnchorData::AnchorData(PNode* owner)
    : NodePrivData(owner), url_(cacheValue(owner, L"url")), parameter_(cacheValue(owner, L"parameter")),
      description_(cacheValue(owner, L"description"))
{
}

std::wstring AnchorData::statusText() const
{
    const std::wstring description = description_ ? description_->getString() : std::wstring();
    const qwk::GStringList* urls = url_ ? url_->getStringList() : nullptr;
    // Only the first URL is shown, so "Home" with "a.wrl" and "b.wrl" gives "Home (a.wrl)".
    const std::wstring url = urls && urls->count() > 0 ? urls->get(0) : std::wstring();
    if (!description.empty() && !url.empty())
        return description + L" (" + url + L")";
    return description.empty() ? url : description;
}

} // namespace vrml
