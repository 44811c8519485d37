// A ProtoDeclare element made outside any tree: the cache of external
// prototypes holds the declarations it loaded as these.
#pragma once

#include "x3ddoc/G3dProtoDeclareBase.h"

#include <string>

namespace vrml {

class G3dProtoDeclare : public G3dProtoDeclareBase {
  public:
    // Type 315, tag "ProtoDeclare", the definition's default attributes and
    // the given parent pointer (the element is not that parent's child).
    G3dProtoDeclare(qwk::GenElemDef* def, qwk::GenElem* parent);
    ~G3dProtoDeclare() override;
    // ==== Operations on any ProtoDeclare element of the tree

    // Each removes every child of its kind and appends a new empty one.
    static qwk::GenElem* createProtoInterface(qwk::GenElem* e);
    static qwk::GenElem* createProtoBody(qwk::GenElem* e);
    static qwk::GenElem* getProtoInterface(qwk::GenElem* e);
    // Of a ProtoDeclare only; getProtoBodyElem of any element.
    static qwk::GenElem* getProtoBody(qwk::GenElem* e);
    static qwk::GenElem* getProtoBodyElem(qwk::GenElem* e);
    // The fields of the ProtoInterface, or of the element itself when it is no ProtoDeclare.
    static int interfaceFieldCount(const qwk::GenElem* e);
    static qwk::GenElem* firstBodyNode(qwk::GenElem* e);
    // The type name behind the first body node, nested instances followed.
    static std::wstring firstNodeTypeName(qwk::GenElem* e);
    // The first built-in node reached from the first body node, nested
    // instances followed; null for a USE, a missing declaration or an empty body.
    static qwk::GenElem* firstBuiltinNode(qwk::GenElem* e);
    // The first body node's type name, no nested instance followed.
    static std::wstring firstBodyNodeTypeName(qwk::GenElem* e);
};

// A new detached ProtoInterface element; the caller owns it.
qwk::GenElem* makeProtoInterfaceElem();
qwk::GenElem* newProtoInterfaceElem();

} // namespace vrml
