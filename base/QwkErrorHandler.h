// Error collector handed to readers and loaders, which report the problems
// they meet through it; the editor keeps one per document.
#pragma once

#include <string>

namespace qwk {

class QwkErrorHandler {
  public:
    // A passing status text; collectors may ignore it.
    virtual void showStatus(const std::wstring& text) = 0;
    virtual void addWarning(const std::wstring& text) = 0;
    virtual void addError(const std::wstring& text) = 0;
    // An error the user must see, whatever came before it.
    virtual void addErrorAndShow(const std::wstring& text) = 0;
    virtual ~QwkErrorHandler() = default;
};

} // namespace qwk
