// Common base of elements and attributes of a generic document, so that code
// holding a pointer to either can tell them apart by their kind. It carries
// no virtual table: an attribute is one small block, and nothing deletes
// an element or an attribute through this base.
#pragma once

namespace qwk {

class GenSubBase {
  public:
    static constexpr char kElement = 'E';
    static constexpr char kAttribute = 'A';

    explicit GenSubBase(char kind) : kind_(kind) {}

    char kind() const { return kind_; }

  private:
    char kind_;
};

} // namespace qwk
