/*
 * Keeps the loaded content of an Inline in step with its load and url fields. Changes of these
 * fields drop the content or clear the attempt flag of the node; loadUrl returns at once while
 * that flag is set, so it has to be cleared before a retry. The flags and the body scope belong to
 * the node, not to this object.
 */
#include "noderuntime/InlineData.h"

#include "base/GStringList.h"
#include "base/StringList.h"
#include "docmodel/GenElem.h"
#include "noderuntime/NodeFieldCache.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"

namespace vrml {

InlineData::InlineData(PNode* owner)
    : NodePrivData(owner), load_(cacheField(owner, L"load")), url_(cacheField(owner, L"url"))
{
}

bool InlineData::loadValue() const
{
    return load_ && load_->value().getBool();
}

void InlineData::urls(qwk::StringList& out) const
{
    // Emptied first, so a missing url field yields an empty list, not the caller's old entries.
    out.clear();
    if (const qwk::GStringList* list = url_ ? url_->value().getStringList() : nullptr)
        list->appendTo(out, std::wstring());
}

void InlineData::setBaseUrl(const std::wstring& url)
{
    if (owner())
        owner()->urlLoadAttempted = false;
    // Stored even when load is FALSE, so that a later load can use it.
    baseUrl_ = url;
    pending_ = true;
    if (loadValue())
        loadUrl(baseUrl_, nullptr);
}

void InlineData::onFieldChanged(const std::wstring& name)
{
    const std::wstring base = qwk::stripEventAffixes(name);
    if (base == L"url") {
        dropContent();
        return;
    }
    PNode* node = owner();
    if (base != L"load" || !node)
        return;
    if (!loadValue()) {
        // Unloaded; a failed attempt stays made until something changes.
        node->deleteBodyScope();
        node->urlLoaded = false;
    } else if (!node->urlLoaded) {
        // Turned on without content: the next pass tries again.
        node->urlLoadAttempted = false;
    }
}

void InlineData::dropContent()
{
    PNode* node = owner();
    if (!node)
        return;
    node->deleteBodyScope();
    node->urlLoadAttempted = false;
    node->urlLoaded = false;
}

void InlineData::setLoad(bool on, FieldEvent* event)
{
    if (load_)
        load_->setBool(on, event);
}

} // namespace vrml
