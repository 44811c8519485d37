#include "docmodel/SharedName.h"

namespace qwk {

namespace {

const std::wstring kNoName;

} // namespace

SharedName::SharedName() : text_(&kNoName) {}

void SharedName::set(const std::wstring& name, const std::wstring* definitionName)
{
    if (definitionName && (&name == definitionName || name == *definitionName)) {
        own_.reset();
        text_ = definitionName;
    } else if (own_) {
        *own_ = name;
        text_ = own_.get();
    } else {
        own_ = std::make_unique<std::wstring>(name);
        text_ = own_.get();
    }
}

} // namespace qwk
