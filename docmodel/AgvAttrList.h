// The typed attributes of one element of the typed element tree, in the order added.
// Names stay unique: setting or obtaining a name already present reuses its attribute.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qwk {

class AgvAttr;
class GenValue;

// Lookups compare names exactly and take the first match.
class AgvAttrList {
  public:
    AgvAttrList();
    AgvAttrList(const AgvAttrList&) = delete;
    AgvAttrList& operator=(const AgvAttrList&) = delete;
    virtual ~AgvAttrList();

    int count() const { return static_cast<int>(items_.size()); }
    const std::vector<std::unique_ptr<AgvAttr>>& items() const { return items_; }

    AgvAttr* find(const std::wstring& name) const;
    GenValue* findValue(const std::wstring& name) const;
    // An attribute of that name takes v only when both are of the same non-zero type (it
    // keeps its old value otherwise); without one, a copy of v is appended.
    void setValue(const std::wstring& name, const GenValue& v);
    // The attribute of that name whatever its type; otherwise a new one holding the
    // default of type, appended.
    AgvAttr* obtain(const std::wstring& name, int type);
    // A new attribute holding the default of type, appended without looking for the
    // name: for a caller that knows it is not there yet.
    AgvAttr* append(const std::wstring& name, int type);
    // setValue into to for each attribute in turn, an attribute that to lacks
    // handed over whole rather than copied; this list is left empty.
    void moveInto(AgvAttrList& to);

  private:
    std::vector<std::unique_ptr<AgvAttr>> items_;
};

} // namespace qwk
