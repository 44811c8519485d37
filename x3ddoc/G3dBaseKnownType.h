// Creating a node of a built-in type whose id a reader has already looked up
// for its name: the reader's check of the type and the creation share one look-up.
#pragma once

#include <string>

namespace qwk {
class GenElem;
}

namespace vrml {

// G3dBase::createNodeInField (G3dBase::createNode for an empty containerField)
// for typeName, whose type id typeId (above 0) the caller has looked up.
qwk::GenElem* createNodeOfKnownType(qwk::GenElem* e, const std::wstring& containerField,
                                    const std::wstring& typeName, int typeId);

} // namespace vrml
