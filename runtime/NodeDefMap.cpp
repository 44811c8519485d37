/*
 * Keeps definitions behind raw pointers in a hash map, so each method sees to it that a definition
 * leaving the map is either deleted once or handed to the caller.
 */
#include "runtime/NodeDefMap.h"

#include "docmodel/HashKeys.h"
#include "runtime/PNodeDef.h"

namespace vrml {

NodeDefMap::NodeDefMap() : map_(nullptr, 20, &qwk::hashWStringKey, &qwk::equalWString) {}

NodeDefMap::~NodeDefMap()
{
    clear();
}

void NodeDefMap::insert(const std::wstring& name, PNodeDef* def)
{
    PNodeDef* old = map_.lookup(name, nullptr);
    map_.insert(name, def);
    // Inserting the same pointer again under its name must not delete it; for a new name old is
    // null, and deleting null does nothing.
    if (old != def)
        delete old;
}

void NodeDefMap::remove(const std::wstring& name)
{
    auto it = map_.find(name);
    if (it.atEnd())
        return;
    PNodeDef* def = it.value();
    // The slot is emptied first so that the erase finds no pointer in it; the delete below is then
    // the only one.
    it.entry()->value = nullptr;
    map_.erase(name);
    delete def;
}

PNodeDef* NodeDefMap::take(const std::wstring& name)
{
    auto it = map_.find(name);
    if (it.atEnd())
        return nullptr;
    PNodeDef* def = it.value();
    it.entry()->value = nullptr;
    map_.erase(name);
    return def;
}

void NodeDefMap::clear()
{
    map_.clearAndDelete();
}

} // namespace vrml
