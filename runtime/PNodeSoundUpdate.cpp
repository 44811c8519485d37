// The frame pass's entry for Sound nodes: the Sound's runtime data places the
// listener in the Sound's frame, given by the path matrix.
#include "noderuntime/SoundData.h"
#include "runtime/PNode.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

} // namespace

void PNode::soundUpdate(const qwk::Matrix4D&, const qwk::Matrix4D& pathMatrix)
{
    NodePrivData* data = getPrivData();
    if (!data || !data->owner() || data->owner()->typeId() != NodeType::Sound)
        return;
    if (auto* sound = dynamic_cast<SoundData*>(data))
        sound->placeListener(pathMatrix);
}

} // namespace vrml
