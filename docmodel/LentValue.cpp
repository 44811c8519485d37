/*
 * Keeps one value for reuse, replacing it only when the type changes.
 */
#include "docmodel/LentValue.h"

#include "docmodel/GenValue.h"

namespace qwk {

LentValue::LentValue() = default;
LentValue::LentValue(LentValue&&) noexcept = default;
LentValue& LentValue::operator=(LentValue&&) noexcept = default;
LentValue::~LentValue() = default;

// A call with another type destroys the value returned before.
GenValue& LentValue::fresh(int type)
{
    if (!value_ || value_->type() != type)
        value_ = std::make_unique<GenValue>(type);
    else
        value_->resetToDefault();
    return *value_;
}

} // namespace qwk
