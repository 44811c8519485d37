#include "docmodel/ModifiedMarks.h"

#include "docmodel/GenElem.h"

namespace qwk {

ModifiedMarks::ModifiedMarks(GenElem& root) : root_(root)
{
    note(&root);
}

void ModifiedMarks::note(GenElem* element)
{
    if (element->isModified())
        marked_.push_back(element);
    for (int i = 0; i < element->childCount(); ++i)
        note(element->getChild(i));
}

void ModifiedMarks::restore() const
{
    // A mark set on an element sets its ancestors' too, and so they were
    // when noted: marking the noted ones gives back exactly the marks of before.
    root_.setModified(false);
    for (GenElem* element : marked_)
        element->setModified(true);
}

} // namespace qwk
