/*
 * Keeps both sides of an observation in step: attaching enters the attribute's list and this one,
 * detaching leaves both.
 */
#include "docmodel/GenAttrListener.h"

#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"

#include <algorithm>

namespace qwk {

void GenAttrListener::attach(GenAttr* attr)
{
    // Ignoring repeats keeps one entry per attribute, so a single removal ends the observation.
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
    // Taken first: each removal's call back to forgetSource then finds nothing.
    for (GenAttr* attr : sources_.take())
        attr->removeListener(this);
}

void GenAttrListener::forgetSource(GenAttr* attr)
{
    // Changes this side only; calling removeListener here would loop back.
    sources_.remove(attr);
}

} // namespace qwk
