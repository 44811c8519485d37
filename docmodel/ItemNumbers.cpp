/*
 * Builds a value from plain numbers, its kind's trait deciding how many make one item.
 */
#include "docmodel/ItemNumbers.h"

namespace qwk::items {

bool setFromNumbers(GenValue& value, const double* numbers, size_t count)
{
    const ValueKind& kind = valueKind(value.type());
    return withRealItem(kind.shape, [&](auto trait) {
        using T = decltype(trait);
        if (kind.isList) {
            if (typename T::List* list = T::list(value))
                fillList<T>(*list, numbers, count);
        } else if (count >= static_cast<size_t>(T::kArity)) {
            // Numbers past the first item are ignored: five given to a Vec3 use three.
            T::set(value, T::make(numbers));
        } else {
            value.resetToDefault();
        }
    });
}

} // namespace qwk::items
