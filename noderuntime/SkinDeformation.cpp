// Deforming an H-Anim humanoid's skin: every joint adds its weighted
// transform of the rest skin to the deformed skin, joint by joint downwards.
#include "base/ItemLists.h"
#include "docmodel/GenValue.h"
#include "geometry/PathMatrix.h"
#include "noderuntime/HAnimData.h"
#include "runtime/Locale.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "runtime/PNodePath.h"
#include "runtime/PScope.h"
#include "runtime/PWorld.h"
#include "x3dcatalog/NodeTypes.h"

#include <algorithm>

namespace vrml {

namespace {

// The world-to-viewer matrix of the active layer of the node's world.
qwk::Matrix4D globalToViewerOf(const PNode* node)
{
    PWorld* world = node && node->scope() ? node->scope()->findWorld() : nullptr;
    Locale* locale = world ? world->locale() : nullptr;
    PLayer* layer = locale ? locale->activeLayer() : nullptr;
    return layer ? layer->userNav().getGlobalToViewer() : qwk::Matrix4D().loadIdentity();
}

// A normal is a direction: it takes the matrix's rotation and scale, not
// its translation, or every normal would lean towards the joint's offset.
qwk::Point3D transformDirection(const qwk::Matrix4D& t, const qwk::Point3D& v)
{
    return qwk::Point3D(t.at(0, 0) * v.x + t.at(0, 1) * v.y + t.at(0, 2) * v.z,
                        t.at(1, 0) * v.x + t.at(1, 1) * v.y + t.at(1, 2) * v.z,
                        t.at(2, 0) * v.x + t.at(2, 1) * v.y + t.at(2, 2) * v.z);
}

void addWeighted(qwk::Point3DList& list, int index, double weight, const qwk::Point3D& p)
{
    qwk::Point3D sum = list.get(index);
    sum.x += weight * p.x;
    sum.y += weight * p.y;
    sum.z += weight * p.z;
    list.set(index, sum);
}

} // namespace

void HAnimJointData::deformSkin(PNode* humanoid, PNodePath& path)
{
    auto* skin = humanoid ? dynamic_cast<HAnimHumanoidData*>(humanoid->getPrivData()) : nullptr;
    if (!skin)
        return;
    const qwk::Matrix4D toViewer = globalToViewerOf(humanoid);
    const qwk::Matrix4D jointToView = qwk::UserNavPathMatrix(toViewer, path.rootMatrix()).localToViewMatrix();
    qwk::Matrix4D humanoidLocal;
    if (!humanoid->getLocalMatrix(humanoidLocal))
        humanoidLocal.setIdentity();
    bool onPath = false;
    const qwk::Matrix4D humanoidPath = path.rootMatrixFrom(humanoid, onPath);
    const qwk::Matrix4D viewToHumanoid =
        onPath ? qwk::UserNavPathMatrix(toViewer, humanoidPath).viewToLocalMatrix()
               : qwk::Matrix4D().loadIdentity();
    const qwk::Matrix4D t = humanoidLocal * viewToHumanoid * jointToView;

    const qwk::LongList* indices = skinCoordIndex_ ? skinCoordIndex_->getLongList() : nullptr;
    const qwk::DoubleList* weights = skinCoordWeight_ ? skinCoordWeight_->getDoubleList() : nullptr;
    const int n = indices && weights ? std::min(indices->count(), weights->count()) : 0;
    // The deformed lists are as long as the rest lists once the humanoid has
    // zeroed them; an index past either is skipped.
    const int points = std::min(skin->restPoints.count(), skin->deformedPoints.count());
    const int normals = std::min(skin->restNormals.count(), skin->deformedNormals.count());
    for (int k = 0; k < n; ++k) {
        const int i = indices->get(k);
        const double w = weights->get(k);
        if (i < 0)
            continue;
        if (i < points)
            addWeighted(skin->deformedPoints, i, w, t.transformPoint(skin->restPoints.get(i)));
        if (i < normals)
            addWeighted(skin->deformedNormals, i, w, transformDirection(t, skin->restNormals.get(i)));
    }

    const PNodeList* children = this->children() ? this->children()->value().mfNode() : nullptr;
    if (!children)
        return;
    for (PNode* child : children->items()) {
        // An instance counts by the node its body starts with.
        NodePrivData* data = child ? child->getPrivData() : nullptr;
        auto* joint = data && data->owner() && data->owner()->typeId() == NodeType::HAnimJoint
                          ? dynamic_cast<HAnimJointData*>(data)
                          : nullptr;
        if (!joint)
            continue;
        path.nodes.push_back(child);
        joint->deformSkin(humanoid, path);
        path.nodes.pop_back();
    }
}

} // namespace vrml
