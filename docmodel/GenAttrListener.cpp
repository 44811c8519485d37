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
    if (!attr || sources_.contains(attr))
        return;
    attr->addListener(this);
    sources_.add(attr);
}

bool GenAttrListener::attachToAttr(GenElem* element, const std::wstring& name)
{
    GenAttr* attr = element ? element->findAttr(name) : nullptr;
    if (!attr)
        return false;
    attach(attr);
    return true;
}

void GenAttrListener::detachEach()
{
    const std::vector<GenAttr*> copy = sources_.items();
    for (GenAttr* attr : copy)
        attr->removeListener(this);
    sources_.take();
}

void GenAttrListener::forgetSource(GenAttr* attr)
{
    sources_.remove(attr);
}

} // namespace qwk
