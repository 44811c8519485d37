// An element's tag and its definition in one word. Most elements carry their
// definition's name, so the word is the definition itself; an element named
// apart from its definition, or without one, holds a block of its own with
// its name and its definition, marked by the word's low bit.
#pragma once

#include <cstdint>
#include <string>

namespace qwk {

class GenElemDef;

class ElemTag {
  public:
    // No definition, and the empty name.
    ElemTag() = default;
    ElemTag(const ElemTag&) = delete;
    ElemTag& operator=(const ElemTag&) = delete;
    ~ElemTag()
    {
        if (bits_ & kOwn)
            dropOwn();
    }

    GenElemDef* def() const { return (bits_ & kOwn) ? own()->def : reinterpret_cast<GenElemDef*>(bits_); }
    const std::wstring& name() const;
    // name may be this tag's own text; def may be null.
    void set(const std::wstring& name, GenElemDef* def);

  private:
    struct Own {
        std::wstring name;
        GenElemDef* def;
    };
    static constexpr uintptr_t kOwn = 1;
    Own* own() const { return reinterpret_cast<Own*>(bits_ & ~kOwn); }
    void dropOwn();

    uintptr_t bits_ = 0;
};

} // namespace qwk
