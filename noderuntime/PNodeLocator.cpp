/*
 * Answers what lies under a window point with one pick through the render manager and keeps the
 * result for the accessors. locateAt has to run first, since the others only read what it stored.
 * The pick works on render nodes, which are mapped to the runtime nodes that own them.
 */
#include "noderuntime/PNodeLocator.h"

#include "render/RenderMan.h"
#include "render/RenderNode.h"
#include "render/ShapeNodes.h"
#include "runtime/PLayer.h"
#include "runtime/ZNode.h"
#include "view3d/View3D.h"

namespace vrml {

PNodeLocator::PNodeLocator(View3D& view) : view_(view) {}

PNodeLocator::~PNodeLocator() = default;

bool PNodeLocator::locateAt(int x, int y)
{
    located_ = true;
    x_ = x;
    y_ = y;
    // Cleared before the pick, so that an early return reads as a miss.
    hitNode_ = nullptr;
    hitPath_.nodes.clear();
    view_.screenToRay(x, y, rayNear_, rayFar_);
    RenderMan* manager = view_.getRenderMan();
    if (!manager)
        return false;
    // Path, matrix and box go into locals and replace the stored ones only on a hit.
    RNodePath path;
    qwk::Matrix4D matrix;
    qwk::DBoundingBox box;
    RnShape* shape = manager->pick(x, y, hitPoint_, hitNormal_, hitTexPoint_, path, matrix, hitLayer_, box);
    RenderNode* node = shape;
    if (!node || !node->owner())
        return false;
    hitNode_ = node->owner();
    hitMatrix_ = matrix;
    hitBox_ = box;
    hitPath_.assign(path);
    if (hitLayer_)
        viewerPath_.set(hitLayer_->userNav().getGlobalToViewer(), hitMatrix_);
    return true;
}

void PNodeLocator::mapThroughPath(qwk::Point3D& out, const qwk::Point3D& in) const
{
    out = viewerPath_.transformPoint(in);
}

qwk::Point3D PNodeLocator::getHitOffset() const
{
    return hitPoint_ - rayNear_;
}

void PNodeLocator::getHitZNode(ZNode& out) const
{
    out = hitNode_ ? ZNode(hitNode_) : ZNode();
}

std::vector<PNode*> PNodeLocator::getHitPaths() const
{
    std::vector<PNode*> nodes;
    for (RenderNode* node : hitPath_.nodes) {
        if (node && node->owner())
            nodes.push_back(node->owner());
    }
    return nodes;
}

} // namespace vrml
