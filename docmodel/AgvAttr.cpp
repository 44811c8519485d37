/*
 * Creates, replaces and parses the value that an attribute owns on the heap.
 */
#include "docmodel/AgvAttr.h"

#include "docmodel/GenValue.h"

namespace qwk {

AgvAttr::AgvAttr(const std::wstring& name, const GenValue& v)
    : name(name), value_(std::make_unique<GenValue>(v.type()))
{
    value_->assign(v);
}

AgvAttr::AgvAttr(const std::wstring& name, int type) : name(name), value_(std::make_unique<GenValue>(type)) {}

AgvAttr::~AgvAttr() = default;

void AgvAttr::changeType(int type)
{
    // A value already of this type keeps its content and address; otherwise references obtained
    // from value() dangle.
    if (value_->type() != type)
        value_ = std::make_unique<GenValue>(type);
}

bool AgvAttr::setFromText(const std::wstring& text, int type)
{
    changeType(type);
    return value_->fromString(text);
}

} // namespace qwk
