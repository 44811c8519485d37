// A scope's node definitions by type name; owns them.
#pragma once

#include "docmodel/HashMap.h"

#include <string>

namespace vrml {

class PNodeDef;

class NodeDefMap {
  public:
    using Map = qwk::hash_map<std::wstring, PNodeDef*>;

    NodeDefMap();
    NodeDefMap(const NodeDefMap&) = delete;
    NodeDefMap& operator=(const NodeDefMap&) = delete;
    virtual ~NodeDefMap();

    // Takes ownership; an earlier definition of that name is deleted.
    void insert(const std::wstring& name, PNodeDef* def);
    void remove(const std::wstring& name);
    // Takes the entry out without deleting it; null when there is none.
    PNodeDef* take(const std::wstring& name);
    PNodeDef* find(const std::wstring& name) const { return map_.lookup(name, nullptr); }
    Map::iterator begin() const { return map_.begin(); }
    int size() const { return map_.size(); }
    void clear();

  private:
    Map map_;
};

} // namespace vrml
