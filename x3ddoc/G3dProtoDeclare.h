// A ProtoDeclare element made outside any tree: the cache of external
// prototypes holds the declarations it loaded as these.
#pragma once

#include "x3ddoc/G3dProtoDeclareBase.h"

namespace vrml {

class G3dProtoDeclare : public G3dProtoDeclareBase {
  public:
    // Type 315, tag "ProtoDeclare", the definition's default attributes and
    // the given parent pointer (the element is not that parent's child).
    G3dProtoDeclare(qwk::GenElemDef* def, qwk::GenElem* parent);
    ~G3dProtoDeclare() override;
};

} // namespace vrml
