// The value a reader lends out as one attribute of an element (AgvElemStream::beginLent),
// kept with the attribute's name for the whole read: made once, reset to its type's
// default each time it is lent again, so that lending makes no value per attribute.
#pragma once

#include <memory>

namespace qwk {

class GenValue;

class LentValue {
  public:
    LentValue();
    LentValue(LentValue&&) noexcept;
    LentValue& operator=(LentValue&&) noexcept;
    ~LentValue();

    // The value, holding the default of type.
    GenValue& fresh(int type);

  private:
    std::unique_ptr<GenValue> value_;
};

} // namespace qwk
