// The interface fields of prototype declarations by name, gathered once per
// declaration: a writer asks for the declared field of every fieldValue of
// every instance, and a walk over the interface for each made a prototype of
// many fields cost the square of their number.
#pragma once

#include <string>
#include <unordered_map>

namespace qwk {
class GenElem;
}

namespace vrml {

class InterfaceFieldTable {
  public:
    // As G3dBase::findInterfaceField: the first field of the declaration's
    // interface (G3dBase::interfaceFieldsHolder) with exactly that name, or
    // null. The document must not change while the table is in use.
    qwk::GenElem* find(qwk::GenElem* declaration, const std::wstring& name);

  private:
    std::unordered_map<const qwk::GenElem*, std::unordered_map<std::wstring, qwk::GenElem*>> fields_;
};

} // namespace vrml
