// A node's field table: owns its fields, keeps them in declaration order
// and finds a field under any of its event spellings.
#pragma once

#include "docmodel/HashMap.h"

#include <string>
#include <string_view>

namespace vrml {

class PField;
class PFieldDef;
class PNode;

class PFieldList {
  public:
    // Keyed by the field's shared name (internFieldName), by address: no copy
    // of the name per field, no hashing of its text.
    using Map = qwk::hash_map<const std::wstring*, PField*>;

    PFieldList();
    PFieldList(const PFieldList&) = delete;
    PFieldList& operator=(const PFieldList&) = delete;
    virtual ~PFieldList();

    // Replaces (deleting) a field stored under exactly that name.
    PField* addField(int access, int type, const std::wstring& name, PNode* owner);
    PField* addField(const PFieldDef& def, PNode* owner);
    // Room for n fields, so that a table filled from a definition grows once.
    void reserve(int n) { map_.reserve(n); }
    // First field, in entry order, named the base name, "set_" + it or it + "_changed".
    PField* getField(std::wstring_view name) const;
    // Entry index of the first field found as getField finds it; -1 when none.
    int indexOf(std::wstring_view name) const;
    Map::iterator begin() const { return map_.begin(); }
    int size() const { return map_.size(); }
    void clear();

  private:
    Map map_;
};

} // namespace vrml
