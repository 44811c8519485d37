/*
 * Gives records their hold on a render node and a time stamp that tells when to rebuild, and gives
 * the walk its path with the matching matrix. ErParam carries the matrix down with each pushed
 * node, so that no path has to be multiplied out again.
 */
#include "render/ErNode.h"

#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"
#include "render/RenderNode.h"

namespace vrml {

ErNode::ErNode(RenderNode* node) : node_(node)
{
    if (node_ && node_->refCount() >= 0)
        node_->addRef();
}

ErNode::~ErNode()
{
    if (node_)
        node_->release();
}

void ErNode::setRenderNode(RenderNode* node)
{
    if (node == node_)
        return;
    // The new reference is taken before the old one is released, in case the old node holds the
    // new one.
    if (node && node->refCount() >= 0)
        node->addRef();
    if (node_)
        node_->release();
    node_ = node;
    // A stamp of 0 forces a rebuild, whatever the new node's time is.
    stamp = 0.0;
}

bool ErNode::needsRebuild() const
{
    return stamp == 0.0 || (node_ && stamp < node_->timeStamp);
}

void ErNode::takeStamp()
{
    if (node_)
        stamp = node_->timeStamp;
}

ErParam::ErParam()
{
    viewMatrix.setIdentity();
    matrix_.setIdentity();
    parentMatrix_.setIdentity();
}

bool ErParam::childOfSkin(const RenderNode* child) const
{
    if (path.nodes.empty() || !path.nodes.back() || path.nodes.back()->typeCode() != kRnHAnimHumanoid)
        return false;
    auto* humanoid = asRnHAnimHumanoid(path.nodes.back());
    return humanoid && humanoid->skin.contains(child);
}

void ErParam::pushNode(RenderNode* node)
{
    const bool skin = childOfSkin(node);
    // A skin child starts from the matrix above the humanoid, so the humanoid's own matrix is not
    // applied twice.
    const qwk::Matrix4D above = skin ? parentMatrix_ : matrix_;
    parentMatrix_ = matrix_;
    matrix_ = above;
    path.nodes.push_back(node);
    if (!node)
        return;
    switch (node->typeCode()) {
    case kRnGeoLocation:
        if (node->matrix())
            matrix_ = *node->matrix();
        else
            matrix_.setIdentity();
        return;
    case kRnScreenGroup:
        if (auto* screen = asRnScreenGroup(node))
            matrix_.scale(screen->scale);
        return;
    default:
        if (node->matrix())
            matrix_.multiply(*node->matrix());
        return;
    }
}

void ErParam::popNode()
{
    if (path.nodes.empty())
        return;
    path.nodes.pop_back();
    matrix_ = parentMatrix_;
}

const qwk::Matrix4D& ErParam::leafMatrix(const RenderNode* child) const
{
    return childOfSkin(child) ? parentMatrix_ : matrix_;
}

} // namespace vrml
