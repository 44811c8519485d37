// The message collector of the tests: keeps every message in order, and the
// errors and warnings apart, so a test can compare them with what it expects.
#pragma once

#include "base/QwkErrorHandler.h"
#include "base/WideText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

class RecordingErrors : public qwk::QwkErrorHandler {
  public:
    void showStatus(const std::wstring&) override {}
    void addWarning(const std::wstring& text) override
    {
        warnings.push_back(text);
        messages.push_back(text);
    }
    void addError(const std::wstring& text) override
    {
        errors.push_back(text);
        messages.push_back(text);
    }
    void addErrorAndShow(const std::wstring& text) override { addError(text); }

    // The errors that contain the text.
    int count(const std::wstring& part) const
    {
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const std::wstring& e) {
            return e.find(part) != std::wstring::npos;
        }));
    }
    // The messages that are exactly the text.
    int countExact(const std::wstring& text) const
    {
        return static_cast<int>(std::count(messages.begin(), messages.end(), text));
    }
    // Every message in order, one a line, for a failing test's output.
    std::string joined() const
    {
        std::string out;
        for (const std::wstring& m : messages)
            out += qwk::toNarrow(m) + "\n";
        return out;
    }

    std::vector<std::wstring> messages;
    std::vector<std::wstring> errors;
    std::vector<std::wstring> warnings;
};

} // namespace testsupport
