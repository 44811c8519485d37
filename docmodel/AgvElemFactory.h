// What the typed element trees ask of an element factory: the definition
// registered for a type id or an element name.
#pragma once

#include <string>

namespace qwk {

class AgvElemDef;

class AgvElemFactory {
  public:
    virtual ~AgvElemFactory() = default;
    virtual AgvElemDef* findDefById(int typeId) = 0;
    virtual AgvElemDef* findDef(const std::wstring& name) = 0;
};

} // namespace qwk
