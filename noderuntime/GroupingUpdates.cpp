#include "noderuntime/GroupingUpdates.h"

#include "noderuntime/GroupingData.h"
#include "noderuntime/HAnimData.h"
#include "noderuntime/LayoutData.h"
#include "noderuntime/TransformData.h"
#include "runtime/PNode.h"

namespace vrml {

namespace {

// The update of the owner's data, with the pass for the types that update
// their children themselves.
template <class Data, class... Pass> bool run(PNode* owner, RenderNode* node, Pass&... pass)
{
    auto* data = dynamic_cast<Data*>(owner->getPrivData());
    if (!data)
        return false;
    data->updateRenderNode(node, pass...);
    return true;
}

} // namespace

bool runGroupingUpdate(PNode* owner, RenderNode* node, RUpdater& pass)
{
    if (!owner)
        return false;
    switch (owner->typeId()) {
    case 7:
        return run<BillboardData>(owner, node);
    case 14:
        return run<CollisionData>(owner, node, pass);
    case 46:
        return run<HAnimHumanoidData>(owner, node, pass);
    case 47:
        return run<HAnimJointData>(owner, node, pass);
    case 49:  // HAnimSite
    case 119: // Transform
    case 144: // CADPart
        return run<X3DTransformBaseData>(owner, node);
    case 63:
        return run<LODData>(owner, node);
    case 110:
        return run<SwitchData>(owner, node, pass);
    case 173:
        return run<ViewportData>(owner, node);
    case 175:
        return run<LayoutGroupData>(owner, node);
    case 176:
        return run<LayoutLayerData>(owner, node);
    default:
        return false;
    }
}

} // namespace vrml
