// The buffers the renderer fills once for every mesh that shows one
// primitive surface unchanged, and hands to each node drawing it.
#include "render/ErGeometry.h"
#include "render/OgMeshBuffer.h"
#include "render/OgRenderer.h"
#include "render/PrimitiveSurfaces.h"
#include "render/RenderNode.h"

namespace vrml {

OgRenderer::SharedBufferKey OgRenderer::sharedKeyOf(const ErBGeometry& mesh, const PrimitiveSurface* surface)
{
    return {surface, mesh.solid, mesh.flatShading, mesh.texCoordSetsUsed()};
}

OgMeshBuffer* OgRenderer::adoptSharedBuffer(const SharedBufferKey& key, RenderNode& node)
{
    const auto shared = sharedBuffers_.find(key);
    if (shared == sharedBuffers_.end())
        return nullptr;
    const auto found = meshBuffers_.find(shared->second.key);
    if (found == meshBuffers_.end() || found->second->incomplete)
        return nullptr;
    node.dropDisplayList();
    node.meshBuffer = shared->second.key;
    ++shared->second.users;
    return found->second.get();
}

void OgRenderer::shareBuffer(const SharedBufferKey& key, std::shared_ptr<const PrimitiveSurface> surface,
                             uint32_t bufferKey)
{
    const auto [entry, made] = sharedBuffers_.try_emplace(key);
    // Two nodes that filled buffers for one surface in one frame: the first stays shared.
    if (!made)
        return;
    entry->second = {std::move(surface), bufferKey, 1};
    sharedKeys_[bufferKey] = key;
}

void OgRenderer::forgetSharedBuffers()
{
    sharedBuffers_.clear();
    sharedKeys_.clear();
}

bool OgRenderer::releaseSharedBuffer(uint32_t bufferKey)
{
    const auto known = sharedKeys_.find(bufferKey);
    if (known == sharedKeys_.end())
        return true;
    const auto shared = sharedBuffers_.find(known->second);
    if (shared != sharedBuffers_.end() && --shared->second.users > 0)
        return false;
    if (shared != sharedBuffers_.end())
        sharedBuffers_.erase(shared);
    sharedKeys_.erase(known);
    return true;
}

} // namespace vrml
