/*
 * Routes a render update from the owning node's type to the matching runtime data class. The
 * switch picks the class, and run() checks that the node really carries it before calling its
 * update. The pass goes only to types that update their children themselves.
 */
#include "noderuntime/GroupingUpdates.h"

#include "noderuntime/GroupingData.h"
#include "noderuntime/HAnimData.h"
#include "noderuntime/LayoutData.h"
#include "noderuntime/TransformData.h"
#include "runtime/PNode.h"
#include "x3dcatalog/NodeTypes.h"

namespace vrml {

namespace {

// The update of the owner's data, with the pass for the types that update
// their children themselves.
template <class Data, class... Pass> bool run(PNode* owner, RenderNode* node, Pass&... pass)
{
    // A null or differently typed data object ends here with false. True means the update was
    // called, even if it returned early because the render node was of another kind.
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
    switch (nodeType(owner->typeId())) {
    case NodeType::Billboard:
        return run<BillboardData>(owner, node);
    case NodeType::Collision:
        return run<CollisionData>(owner, node, pass);
    case NodeType::HAnimHumanoid:
        return run<HAnimHumanoidData>(owner, node, pass);
    case NodeType::HAnimJoint:
        return run<HAnimJointData>(owner, node, pass);
    // These three share the transform base update, so one cast to the base class serves them all.
    // Humanoid and joint derive from the same base but need their own cases, because their updates
    // also handle children.
    case NodeType::HAnimSite:
    case NodeType::Transform:
    case NodeType::CADPart:
        return run<X3DTransformBaseData>(owner, node);
    case NodeType::LOD:
        return run<LODData>(owner, node);
    case NodeType::Switch:
        return run<SwitchData>(owner, node, pass);
    case NodeType::Viewport:
        return run<ViewportData>(owner, node);
    case NodeType::LayoutGroup:
        return run<LayoutGroupData>(owner, node);
    case NodeType::LayoutLayer:
        return run<LayoutLayerData>(owner, node);
    default:
        return false;
    }
}

} // namespace vrml
