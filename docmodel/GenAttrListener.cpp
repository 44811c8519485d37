#include "docmodel/GenAttrListener.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"

#include <algorithm>

namespace qwk {

GenAttrListener::~GenAttrListener()
{
    detachAll();
}

void GenAttrListener::attach(GenAttr* attr)
{
    if (!attr || std::find(sources_.begin(), sources_.end(), attr) != sources_.end())
        return;
    attr->addListener(this);
    sources_.push_back(attr);
}

bool GenAttrListener::attachToAttr(GenElem* element, const std::wstring& name)
{
    GenAttr* attr = element ? element->findAttr(name) : nullptr;
    if (!attr)
        return false;
    attach(attr);
    return true;
}

void GenAttrListener::detachAll()
{
    const std::vector<GenAttr*> copy = sources_;
    for (GenAttr* attr : copy)
        attr->removeListener(this);
    sources_.clear();
}

void GenAttrListener::forgetSource(GenAttr* attr)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), attr), sources_.end());
}

} // namespace qwk
