// Base of the element class of prototype declarations kept outside the tree.
// It adds nothing to G3dBase and is never made on its own.
#pragma once

#include "x3ddoc/G3dBase.h"

namespace vrml {

class G3dProtoDeclareBase : public G3dBase {
  public:
    using G3dBase::G3dBase;
    ~G3dProtoDeclareBase() override;
};

} // namespace vrml
