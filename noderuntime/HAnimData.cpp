/*
 * Updates the render nodes of humanoids and joints and drives the skin deformation. The humanoid
 * copies its rest skin once, and on each update clears the deformed lists, updates the skeleton,
 * lets the top joints add their shares and writes the sums back to the coordinate and normal
 * nodes. The skin geometry is updated last, after its points have changed. Both node types go
 * through linkAndUpdate() for their children.
 */
#include "noderuntime/HAnimData.h"

#include "base/PWorldTime.h"
#include "noderuntime/NodeFieldCache.h"
#include "noderuntime/VertexAttributeData.h"
#include "render/GroupingNodes.h"
#include "runtime/FieldValue.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PNodePath.h"
#include "runtime/RUpdater.h"
#include "runtime/RenderChildren.h"
#include "x3dcatalog/NodeTypes.h"

#include <vector>

namespace vrml {

namespace {

// An instance counts by the node its body starts with.
HAnimJointData* jointDataOf(PNode* node)
{
    NodePrivData* data = node ? node->getPrivData() : nullptr;
    return data && data->owner() && data->owner()->typeId() == NodeType::HAnimJoint
               ? dynamic_cast<HAnimJointData*>(data)
               : nullptr;
}

// Joints add into the list, so it has to start at zero and be as long as the rest list. A sum left
// from the previous update would otherwise be added to again.
void resetToZeros(qwk::Point3DList& list, int count)
{
    list.clear();
    for (int i = 0; i < count; ++i)
        list.add(qwk::Point3D());
}

// The render nodes of the field's nodes become the list, then the pass
// brings them up to date.
void linkAndUpdate(std::vector<RenderNode*>& list, const PField* field, RUpdater& pass)
{
    // Gathered into a separate list, so the current children stay available for comparison until
    // they are synchronised.
    std::vector<RenderNode*> wanted;
    appendFieldRenderNodes(wanted, field);
    syncRenderChildren(list, wanted);
    pass.updateRenderNodes(list);
}

} // namespace

HAnimJointData::HAnimJointData(PNode* owner)
    : X3DTransformBaseData(owner), skinCoordIndex_(cacheValue(owner, L"skinCoordIndex")),
      skinCoordWeight_(cacheValue(owner, L"skinCoordWeight"))
{
}

void HAnimJointData::updateRenderNode(RenderNode* node, RUpdater& pass)
{
    auto* rn = dynamic_cast<RnHAnimJoint*>(node);
    if (!rn || !owner())
        return;
    rn->timeStamp = qwk::PWorldTime::systemSeconds();
    // The joint's own transform is brought up to date before the pass descends to its children.
    copyTransformInto(*rn);
    linkAndUpdate(rn->children.nodes, children(), pass);
    rn->clearChangeFlags();
}

HAnimHumanoidData::HAnimHumanoidData(PNode* owner)
    : X3DTransformBaseData(owner), skinCoord_(cacheField(owner, L"skinCoord")),
      skinNormal_(cacheField(owner, L"skinNormal")), skeleton_(cacheField(owner, L"skeleton")),
      skin_(cacheField(owner, L"skin"))
{
}

} // namespace vrml

namespace vrml {

// Has to run before the first write-back, because the update stores the deformed skin in the same
// two nodes. Copying again later would take an already deformed skin as the rest pose and deform
// it twice.
void HAnimHumanoidData::cacheSkin()
{
    if (X3DCoordinateData* coords = coordinateDataOf(sfNodeOf(skinCoord_)))
        if (const qwk::Point3DList* points = coords->getPoints())
            restPoints = *points;
    if (X3DNormalData* normals = normalDataOf(sfNodeOf(skinNormal_)))
        if (const qwk::Point3DList* vectors = normals->getVectors())
            restNormals = *vectors;
    skinCached = true;
}

void HAnimHumanoidData::updateRenderNode(RenderNode* node, RUpdater& pass)
{
    auto* rn = asRnHAnimHumanoid(node);
    if (!rn || !owner())
        return;
    rn->timeStamp = qwk::PWorldTime::systemSeconds();
    if (!skinCached)
        cacheSkin();
    // Sized from the rest lists: 100 rest points give 100 zero points for the joints to add to.
    resetToZeros(deformedPoints, restPoints.count());
    resetToZeros(deformedNormals, restNormals.count());
    copyTransformInto(*rn);
    linkAndUpdate(rn->children.nodes, skeleton_, pass);

    if (const PNodeList* skeleton = skeleton_ ? skeleton_->value().mfNode() : nullptr) {
        // A copy: writing the skin back may reach handlers that edit the list.
        const std::vector<PNode*> tops = skeleton->items();
        // Top nodes that are not joints are skipped. For the others the path starts as humanoid,
        // joint, since deformSkin() expects it to end at the joint it is called on.
        for (PNode* top : tops) {
            HAnimJointData* joint = jointDataOf(top);
            if (!joint)
                continue;
            PNodePath path;
            path.nodes = {owner(), top};
            joint->deformSkin(owner(), path);
        }
    }
    if (X3DCoordinateData* coords = coordinateDataOf(sfNodeOf(skinCoord_)))
        coords->setPoints(deformedPoints);
    if (X3DNormalData* normals = normalDataOf(sfNodeOf(skinNormal_)))
        normals->setVectors(deformedNormals);

    // Linked and updated only after the write-back, so the pass works on the skin with its new
    // points and normals.
    linkAndUpdate(rn->skin.nodes, skin_, pass);
    rn->clearChangeFlags();
}

} // namespace vrml
