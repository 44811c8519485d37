/*
 * Holds a name in one tagged word: the address of a borrowed string, or of an owned copy marked by
 * kOwned.
 */
#include "docmodel/SharedName.h"

#include "docmodel/EmptyText.h"

namespace qwk {

SharedName::SharedName() : bits_(reinterpret_cast<uintptr_t>(&kEmptyText)) {}

void SharedName::dropOwn()
{
    delete own();
    bits_ = reinterpret_cast<uintptr_t>(&kEmptyText);
}

void SharedName::set(const std::wstring& name, const std::wstring* definitionName)
{
    if (definitionName && (&name == definitionName || name == *definitionName)) {
        if (bits_ & kOwned)
            dropOwn();
        // Only the address is kept, so the definition's string must outlive its use here.
        bits_ = reinterpret_cast<uintptr_t>(definitionName);
    } else if (std::wstring* own = this->own()) {
        *own = name;
    } else {
        bits_ = reinterpret_cast<uintptr_t>(new std::wstring(name)) | kOwned;
    }
}

} // namespace qwk
