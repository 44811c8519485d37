// A collector in front of another that passes every message on and notes
// whether an error came: how a read tells that it met errors.
#pragma once

#include "base/QwkErrorHandler.h"

#include <string>

namespace vrml {

class NotedErrors : public qwk::QwkErrorHandler {
  public:
    // Not owned; never null.
    explicit NotedErrors(qwk::QwkErrorHandler* target) : target_(target) {}
    void showStatus(const std::wstring& text) override { target_->showStatus(text); }
    void addWarning(const std::wstring& text) override { target_->addWarning(text); }
    void addError(const std::wstring& text) override
    {
        errorSeen = true;
        target_->addError(text);
    }
    void addErrorAndShow(const std::wstring& text) override
    {
        errorSeen = true;
        target_->addErrorAndShow(text);
    }

    bool errorSeen = false;

  private:
    qwk::QwkErrorHandler* target_;
};

} // namespace vrml
