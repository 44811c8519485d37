#include "docmodel/GenElemListener.h"

#include "docmodel/GenElem.h"

#include <algorithm>

namespace qwk {

void GenElemListener::attach(GenElem* element)
{
    if (!element || sources_.contains(element))
        return;
    element->addListener(this);
    sources_.add(element);
}

void GenElemListener::detach(GenElem* element)
{
    if (sources_.contains(element))
        element->removeListener(this); // which makes this listener forget it
}

void GenElemListener::detachEach()
{
    // Taken first: each removal's call back to forgetSource then finds nothing.
    for (GenElem* element : sources_.take())
        element->removeListener(this);
}

void GenElemListener::forgetSource(GenElem* element)
{
    sources_.remove(element);
}

} // namespace qwk
