/*
 * Finds a name's defining node by scanning its list past any USE elements.
 */
#include "x3ddoc/NnNodeList.h"

#include "x3ddoc/G3dBase.h"

namespace vrml {

qwk::GenElem* NnNodeList::defNode() const
{
    for (qwk::GenElem* e : elements_)
        if (!G3dBase::isUse(e))
            return e;
    return nullptr;
}

} // namespace vrml
