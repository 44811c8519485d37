/*
 * Gives managers that never part with a document their default: null.
 */
#include "x3ddoc/IGFileMan.h"

#include "x3ddoc/G3dDoc.h"

namespace vrml {

std::unique_ptr<G3dDoc> IGFileMan::takeLoaded(const G3dDoc* /*doc*/)
{
    return nullptr;
}

} // namespace vrml
