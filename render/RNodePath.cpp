/*
 * Composes the matrix of a node path and keeps lists of such paths. getMatrix walks from the root
 * down, with special cases for node kinds whose own matrix replaces the product or is left out of
 * it. The lists own their path objects but not the nodes these point to.
 */
#include "render/RNodePath.h"

#include "base/Matrix4D.h"
#include "render/GroupingNodes.h"
#include "render/LayeringNodes.h"

namespace vrml {

qwk::Matrix4D RNodePath::getMatrix() const
{
    qwk::Matrix4D m;
    m.setIdentity();
    for (size_t i = 0; i < nodes.size(); ++i) {
        RenderNode* node = nodes[i];
        if (!node)
            continue;
        // A continue in here goes on to the next node and so skips the multiplication below the
        // switch; a break reaches it.
        switch (node->typeCode()) {
        case kRnGeoLocation:
            // A GeoLocation is placed absolutely: what lies above it is dropped.
            if (node->matrix())
                m = *node->matrix();
            else
                m.setIdentity();
            continue;
        case kRnScreenGroup:
            if (auto* screen = asRnScreenGroup(node))
                m.scale(screen->scale);
            continue;
        // The humanoid's matrix is left out only when the path goes on into its skin; a path that
        // ends at the humanoid or takes another child includes it.
        case kRnHAnimHumanoid:
            // The skin is already in the humanoid's frame.
            if (auto* humanoid = asRnHAnimHumanoid(node))
                if (i + 1 < nodes.size() && humanoid->skin.contains(nodes[i + 1]))
                    continue;
            break;
        default:
            break;
        }
        if (node->matrix())
            m.multiply(*node->matrix());
    }
    return m;
}

void RNodePathList::add(const std::vector<RenderNode*>& nodes)
{
    paths_.push_back(std::make_unique<RNodePath>(nodes));
}

void RNodePathList::assign(const RNodePathList& other)
{
    // Without this check the clear below would destroy the paths about to be copied.
    if (&other == this)
        return;
    paths_.clear();
    for (const auto& path : other.paths_)
        paths_.push_back(std::make_unique<RNodePath>(path->nodes));
}

RNodePath* RNodePathList::get(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return paths_[static_cast<size_t>(index)].get();
}

bool RNodePathList::containsEqual(const RNodePath* path) const
{
    if (!path)
        return false;
    // Paths are compared by node pointers, so equal-looking but distinct nodes do not match.
    for (const auto& listed : paths_)
        if (listed->equals(*path))
            return true;
    return false;
}

} // namespace vrml
