/*
 * Disposes of detached elements and scratch documents through their own calls instead of a plain
 * delete.
 */
#include "editor/proto/DetachedElems.h"

#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

void DetachedElemDeleter::operator()(qwk::GenElem* element) const
{
    vrml::G3dField(element).deleteIfElement();
}

void ScratchDocDeleter::operator()(vrml::G3dDoc* doc) const
{
    if (doc)
        doc->destroySelf();
}
