// The level of the scene document's element classes that node elements share;
// it adds nothing to G3dBase and is never made on its own.
#pragma once

#include "x3ddoc/G3dBase.h"

namespace vrml {

class G3dNodes : public G3dBase {
  public:
    using G3dBase::G3dBase;
};

} // namespace vrml
