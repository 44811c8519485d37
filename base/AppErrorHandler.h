// The editor's error collector: keeps every warning and error and shows only
// the first of each (and every addErrorAndShow) in a message box.
#pragma once

#include "base/QwkErrorHandler.h"

#include <cstdint>
#include <string>
#include <vector>

class AppErrorHandler : public qwk::QwkErrorHandler {
  public:
    AppErrorHandler() = default;
    ~AppErrorHandler() override;

    void showStatus(const std::wstring& text) override;
    void addWarning(const std::wstring& text) override;
    void addError(const std::wstring& text) override;
    void addErrorAndShow(const std::wstring& text) override;
    void clear();
    // While another collector is set (not owned), every message goes to it
    // instead of this one; null ends that. Returns the one set before.
    qwk::QwkErrorHandler* divertTo(qwk::QwkErrorHandler* other);

  private:
    qwk::QwkErrorHandler* diverted_ = nullptr;
    int32_t m_warningCount = 0;
    std::vector<std::wstring> m_warnings;
    int32_t m_errorCount = 0;
    std::vector<std::wstring> m_errors;
};
