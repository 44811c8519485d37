// Base of the scene document's node elements. A node listens to its own DEF
// attribute once it exists, so that every change of its name reaches its
// definition's hook.
#pragma once

#include "x3ddoc/G3dNodes.h"

namespace vrml {

class G3dNode : public G3dNodes {
  public:
    G3dNode(int typeId, const std::wstring& name, qwk::GenElemDef* def);
    // Stops listening before the element is torn down.
    ~G3dNode() override;

  protected:
    void onAttrMade(qwk::GenAttr& attr) override;
};

} // namespace vrml
