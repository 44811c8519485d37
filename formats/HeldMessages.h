// A collector in front of another that can hold what it is told for a while: given on in
// order when released, gone when dropped. Used where a reader reports on an element before
// knowing whether the file holds the whole element.
#pragma once

#include "base/QwkErrorHandler.h"

#include <string>
#include <utility>
#include <vector>

namespace vrml {

class HeldMessages : public qwk::QwkErrorHandler {
  public:
    // Not owned; may be null, then nothing is given on.
    explicit HeldMessages(qwk::QwkErrorHandler* target) : target_(target) {}

    void showStatus(const std::wstring& text) override { pass(Kind::Status, text); }
    void addWarning(const std::wstring& text) override { pass(Kind::Warning, text); }
    void addError(const std::wstring& text) override { pass(Kind::Error, text); }
    void addErrorAndShow(const std::wstring& text) override { pass(Kind::ErrorShown, text); }

    // From now until release or drop, messages wait.
    void hold() { holding_ = true; }
    // The waiting messages go on in the order they came; later ones go on at once.
    void release()
    {
        holding_ = false;
        for (const auto& [kind, text] : held_)
            giveOn(kind, text);
        held_.clear();
    }
    // The waiting messages are forgotten; later ones go on at once.
    void drop()
    {
        holding_ = false;
        held_.clear();
    }

  private:
    enum class Kind { Status, Warning, Error, ErrorShown };

    void pass(Kind kind, const std::wstring& text)
    {
        if (holding_)
            held_.emplace_back(kind, text);
        else
            giveOn(kind, text);
    }
    void giveOn(Kind kind, const std::wstring& text)
    {
        if (!target_)
            return;
        switch (kind) {
        case Kind::Status:
            target_->showStatus(text);
            break;
        case Kind::Warning:
            target_->addWarning(text);
            break;
        case Kind::Error:
            target_->addError(text);
            break;
        case Kind::ErrorShown:
            target_->addErrorAndShow(text);
            break;
        }
    }

    qwk::QwkErrorHandler* target_;
    bool holding_ = false;
    std::vector<std::pair<Kind, std::wstring>> held_;
};

} // namespace vrml
