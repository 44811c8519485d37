// Common base of elements and attributes of a generic document, so that code
// holding a pointer to either can tell them apart by their kind.
#pragma once

namespace qwk {

class GenSubBase {
  public:
    static constexpr char kElement = 'E';
    static constexpr char kAttribute = 'A';

    explicit GenSubBase(char kind) : kind_(kind) {}
    virtual ~GenSubBase() = default;

    char kind() const { return kind_; }

  private:
    char kind_;
};

} // namespace qwk
