// The frame pass's entry for Sound nodes. The Sound's placement by the path
// matrix joins with the Sound row of the render updates; until then a Sound
// is placed by its own runtime data alone and this entry changes nothing.
#include "runtime/PNode.h"

namespace vrml {

void PNode::soundUpdate(const qwk::Matrix4D&, const qwk::Matrix4D&) {}

} // namespace vrml
