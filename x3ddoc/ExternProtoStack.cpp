/*
 * Keeps owned copies of prototype declarations in two parallel vectors, where decls_[i] belongs to
 * keys_[i]. Both add and copyFrom go through append, which extends the two together, and clear
 * empties both; find walks them in the order of adding.
 */
#include "x3ddoc/ExternProtoStack.h"

#include "docmodel/GenElemFactory.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dProtoDeclare.h"

namespace vrml {

ExternProtoStack::ExternProtoStack() = default;

// Defined here because destroying the unique_ptr elements needs the complete G3dProtoDeclare.
ExternProtoStack::~ExternProtoStack() = default;

std::wstring ExternProtoStack::urlKey(const std::wstring& url)
{
    // Without a "#", find gives npos and substr keeps the whole text; "a.x3d#Foo" becomes "a.x3d".
    return url.substr(0, url.find(L'#'));
}

G3dProtoDeclare* ExternProtoStack::find(const std::wstring& name, const std::wstring& url) const
{
    if (!url.empty() && url[0] == L'#')
        return nullptr;
    const std::wstring key = urlKey(url);
    // Entries are not checked for duplicates when added, so the earliest match wins.
    for (size_t i = 0; i < decls_.size(); ++i)
        if (keys_[i] == key && decls_[i]->getNameAttr() == name)
            return decls_[i].get();
    return nullptr;
}

G3dProtoDeclare* ExternProtoStack::append(const qwk::GenElem* protoDeclare, const std::wstring& key)
{
    auto copy = std::make_unique<G3dProtoDeclare>(getElemFactory()->findDef(L"ProtoDeclare"), nullptr);
    copy->copyFrom(*protoDeclare, nullptr, false);
    // Taken before the move empties copy; it stays valid while the vector grows, until clear or
    // destruction.
    G3dProtoDeclare* kept = copy.get();
    decls_.push_back(std::move(copy));
    keys_.push_back(key);
    return kept;
}

G3dProtoDeclare* ExternProtoStack::add(const qwk::GenElem* protoDeclare, const std::wstring& url,
                                       G3dDoc* /*document*/)
{
    if (!protoDeclare || (!url.empty() && url[0] == L'#'))
        return nullptr;
    return append(protoDeclare, urlKey(url));
}

void ExternProtoStack::copyFrom(const ExternProtoStack& other)
{
    // Without this, clear would empty the source before it is copied.
    if (&other == this)
        return;
    clear();
    for (size_t i = 0; i < other.decls_.size(); ++i)
        append(other.decls_[i].get(), other.keys_[i]);
}

void ExternProtoStack::clear()
{
    decls_.clear();
    keys_.clear();
}

G3dProtoDeclare* ExternProtoStack::at(int index) const
{
    return index >= 0 && index < count() ? decls_[index].get() : nullptr;
}

std::wstring ExternProtoStack::keyAt(int index) const
{
    return index >= 0 && index < count() ? keys_[index] : std::wstring();
}

} // namespace vrml
