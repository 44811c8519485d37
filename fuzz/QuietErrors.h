// An error collector for the fuzz targets: takes every message and drops it,
// so that the readers' message paths run without filling the output.
#pragma once

#include "base/QwkErrorHandler.h"

class QuietErrors : public qwk::QwkErrorHandler {
  public:
    void showStatus(const std::wstring&) override {}
    void addWarning(const std::wstring&) override {}
    void addError(const std::wstring&) override {}
    void addErrorAndShow(const std::wstring&) override {}
};
