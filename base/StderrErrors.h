// An error collector for command-line tools: every warning and error goes to
// stderr as it comes, behind a prefix that names the file it concerns.
#pragma once

#include "base/QwkErrorHandler.h"

#include <string>
#include <utility>

namespace qwk {

class StderrErrors : public QwkErrorHandler {
  public:
    explicit StderrErrors(std::string prefix) : prefix_(std::move(prefix)) {}

    void showStatus(const std::wstring&) override {}
    void addWarning(const std::wstring& text) override { print(text); }
    void addError(const std::wstring& text) override;
    void addErrorAndShow(const std::wstring& text) override { addError(text); }

    // Errors reported so far; warnings are not counted.
    int errors = 0;

  private:
    void print(const std::wstring& text) const;

    std::string prefix_;
};

} // namespace qwk
