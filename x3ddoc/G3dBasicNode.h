// The X3D document's element for a node of a built-in node type. The node-type
// definitions of the catalogue create one for every new node element.
#pragma once

#include "x3ddoc/G3dNode.h"

#include <string>

namespace vrml {

class G3dBasicNode : public G3dNode {
  public:
    // The definition's default attributes are created at once.
    G3dBasicNode(int typeId, const std::wstring& name, qwk::GenElemDef* def);
    ~G3dBasicNode() override;
};

} // namespace vrml
