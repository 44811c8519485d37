// A name that points at its definition's text when it is the same and keeps
// a copy of its own otherwise: most elements and attributes carry their
// definition's name, so they hold a pointer rather than a string. The holder
// is that one pointer; its low bit marks a copy of its own.
#pragma once

#include <cstdint>
#include <string>

namespace qwk {

class SharedName {
  public:
    SharedName();
    // Shares the definition's text, which outlives the name.
    explicit SharedName(const std::wstring& definitionName)
        : bits_(reinterpret_cast<uintptr_t>(&definitionName))
    {
    }
    SharedName(const SharedName&) = delete;
    SharedName& operator=(const SharedName&) = delete;
    ~SharedName()
    {
        if (bits_ & kOwned)
            dropOwn();
    }

    const std::wstring& text() const { return *reinterpret_cast<const std::wstring*>(bits_ & ~kOwned); }
    // definitionName may be null; name may be this name's own text.
    void set(const std::wstring& name, const std::wstring* definitionName);

  private:
    static constexpr uintptr_t kOwned = 1;
    std::wstring* own() const
    {
        return bits_ & kOwned ? reinterpret_cast<std::wstring*>(bits_ & ~kOwned) : nullptr;
    }
    void dropOwn();

    uintptr_t bits_;
};

} // namespace qwk
