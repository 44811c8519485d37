#include "docmodel/GenElemListener.h"

#include "docmodel/GenElem.h"

#include <algorithm>

namespace qwk {

GenElemListener::~GenElemListener()
{
    detachAll();
}

void GenElemListener::attach(GenElem* element)
{
    if (!element || std::find(sources_.begin(), sources_.end(), element) != sources_.end())
        return;
    element->addListener(this);
    sources_.push_back(element);
}

void GenElemListener::detach(GenElem* element)
{
    if (std::find(sources_.begin(), sources_.end(), element) != sources_.end())
        element->removeListener(this); // which makes this listener forget it
}

void GenElemListener::detachAll()
{
    const std::vector<GenElem*> copy = sources_;
    for (GenElem* element : copy)
        element->removeListener(this);
    sources_.clear();
}

void GenElemListener::forgetSource(GenElem* element)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), element), sources_.end());
}

} // namespace qwk
