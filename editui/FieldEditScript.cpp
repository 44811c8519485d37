/*
 * Hands out queued answers in the order they were added and keeps the one installed script behind
 * a static pointer.
 */
#include "editui/FieldEditScript.h"

#include "base/WideText.h"

#include <stdexcept>

namespace {

FieldEditScript*& installedScript()
{
    static FieldEditScript* installed = nullptr;
    return installed;
}

} // namespace

std::any FieldEditScript::takeNext(const std::wstring& title)
{
    // Recorded before the check, so titles() also lists a call that found no answer.
    titles_.push_back(title);
    if (answers_.empty())
        throw std::logic_error("no scripted answer left for the field editor \"" + qwk::toNarrow(title) +
                               "\"");
    std::any next = std::move(answers_.front());
    answers_.pop_front();
    return next;
}

void FieldEditScript::throwWrongType(const std::wstring& title)
{
    throw std::logic_error("the scripted answer for the field editor \"" + qwk::toNarrow(title) +
                           "\" is of another value type");
}

FieldEditScript* fieldEditScript()
{
    return installedScript();
}

// Returning the previous script lets a caller restore it. Since the pointer is not owned, remove a
// script before destroying it.
FieldEditScript* setFieldEditScript(FieldEditScript* script)
{
    FieldEditScript* previous = installedScript();
    installedScript() = script;
    return previous;
}
