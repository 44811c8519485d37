/*
 * Keeps attributes as separately owned heap objects searched front to back, so pointers handed out
 * survive later appends. Setting, obtaining and merging look the name up first; append skips that
 * and leaves uniqueness to its caller.
 */
#include "docmodel/AgvAttrList.h"

#include "docmodel/AgvAttr.h"
#include "docmodel/GenValue.h"

namespace qwk {

AgvAttrList::AgvAttrList() = default;

AgvAttrList::~AgvAttrList() = default;

AgvAttr* AgvAttrList::find(const std::wstring& name) const
{
    for (const auto& attr : items_)
        if (attr->name == name)
            return attr.get();
    return nullptr;
}

GenValue* AgvAttrList::findValue(const std::wstring& name) const
{
    AgvAttr* attr = find(name);
    return attr ? &attr->value() : nullptr;
}

void AgvAttrList::setValue(const std::wstring& name, const GenValue& v)
{
    if (AgvAttr* attr = find(name))
        attr->value().assign(v);
    else
        items_.push_back(std::make_unique<AgvAttr>(name, v));
}

void AgvAttrList::moveInto(AgvAttrList& to)
{
    for (auto& attr : items_) {
        // With a and b here and only a in to, a's value is assigned and b's object changes owner.
        if (AgvAttr* kept = to.find(attr->name))
            kept->value().assign(attr->value());
        else
            to.items_.push_back(std::move(attr));
    }
    // Attributes handed over left null pointers behind, which find would dereference.
    items_.clear();
}

AgvAttr* AgvAttrList::obtain(const std::wstring& name, int type)
{
    if (AgvAttr* attr = find(name))
        return attr;
    return append(name, type);
}

AgvAttr* AgvAttrList::append(const std::wstring& name, int type)
{
    items_.push_back(std::make_unique<AgvAttr>(name, type));
    return items_.back().get();
}

} // namespace qwk
