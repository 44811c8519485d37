// A name that points at its definition's text when it is the same and keeps
// a copy of its own otherwise: most elements and attributes carry their
// definition's name, so they hold a pointer rather than a string.
#pragma once

#include <memory>
#include <string>

namespace qwk {

class SharedName {
  public:
    SharedName();
    // Shares the definition's text, which outlives the name.
    explicit SharedName(const std::wstring& definitionName) : text_(&definitionName) {}

    const std::wstring& text() const { return *text_; }
    // definitionName may be null; name may be this name's own text.
    void set(const std::wstring& name, const std::wstring* definitionName);

  private:
    const std::wstring* text_;
    std::unique_ptr<std::wstring> own_;
};

} // namespace qwk
