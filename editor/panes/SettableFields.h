// The fields of a node that the user may set: the rows of the Fields pane and
// the child fields of the node tree's "Add / Edit Child Node" submenu.
#pragma once

#include <vector>

namespace qwk {
class GenElem;
}
namespace vrml {
class G3dField;
}

// The node's fields with an initial value (access bit 1: initializeOnly and
// inputOutput) in the node's own field order, then, for a Script, its declared
// fields with that bit. Appends to out; nothing for a null node.
void collectSettableFields(qwk::GenElem* node, std::vector<vrml::G3dField>& out);
// Those of the settable fields that hold nodes (SFNode and MFNode), in order.
void collectChildFields(qwk::GenElem* node, std::vector<vrml::G3dField>& out);
