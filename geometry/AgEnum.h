// The common base of the geometry table family (vertex and index lists,
// bundles, iterators): nothing but the virtual destructor.
#pragma once

namespace qwk {

class AgEnum {
  public:
    AgEnum() = default;
    virtual ~AgEnum() = default;

  protected:
    AgEnum(const AgEnum&) = default;
    AgEnum& operator=(const AgEnum&) = default;
};

} // namespace qwk
