// Scripted answers for the field-value entry functions: with a script
// installed, every entry function takes its next answer instead of a dialog.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <string>
#include <vector>

// The program never installs one; tests of the dialogs' callers do, so that
// no modal dialog blocks them. Each entry function records the title it was
// given, then takes the next answer: Cancel (the entry returns false and
// leaves the value alone) or OK with an edit of the value (it returns true).
class FieldEditScript {
  public:
    // OK, with the value written over the caller's.
    template <class T> void addAnswer(T value)
    {
        addEdit<T>([v = std::move(value)](T& out) { out = v; });
    }
    // OK, after the edit changed the caller's value in place: for values that
    // are not copied whole (image handles, image lists, pixel bytes).
    template <class T> void addEdit(std::function<void(T&)> edit) { answers_.emplace_back(std::move(edit)); }
    void addCancel() { answers_.emplace_back(); }

    // The titles the entry functions were called with, in call order.
    const std::vector<std::wstring>& titles() const { return titles_; }
    bool hasAnswersLeft() const { return !answers_.empty(); }

    // What an entry function does with the script. A script without answers
    // left, or an answer for another value type, is a fault of the test:
    // std::logic_error names the title.
    template <class T> bool answer(const std::wstring& title, T& value)
    {
        std::any next = takeNext(title);
        if (!next.has_value())
            return false;
        auto* edit = std::any_cast<std::function<void(T&)>>(&next);
        if (!edit)
            throwWrongType(title);
        (*edit)(value);
        return true;
    }

  private:
    std::any takeNext(const std::wstring& title);
    [[noreturn]] static void throwWrongType(const std::wstring& title);

    std::deque<std::any> answers_;
    std::vector<std::wstring> titles_;
};

// The installed script, or null: the entry functions then open their dialogs.
FieldEditScript* fieldEditScript();
// Installs the script without taking ownership (null removes it) and returns
// the one installed before.
FieldEditScript* setFieldEditScript(FieldEditScript* script);
