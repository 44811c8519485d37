/*
 * Shares built surfaces between equal keys through a table of weak pointers: the callers own a
 * surface, and an expired entry stays until it is rebuilt or swept.
 */
#include "render/PrimitiveSurfaces.h"

#include <algorithm>

namespace vrml {

std::shared_ptr<const PrimitiveSurface>
PrimitiveSurfaces::surface(const Key& key, const std::function<void(qwk::BgGeom&)>& build)
{
    std::weak_ptr<const PrimitiveSurface>& entry = surfaces_[key];
    if (std::shared_ptr<const PrimitiveSurface> shown = entry.lock())
        return shown;
    auto made = std::make_shared<PrimitiveSurface>();
    build(made->geom);
    entry = made;
    // made still holds the new surface, so the sweep cannot drop its entry.
    if (surfaces_.size() >= sweepAt_)
        sweep();
    return made;
}

size_t PrimitiveSurfaces::liveCount() const
{
    return size_t(std::count_if(surfaces_.begin(), surfaces_.end(),
                                [](const auto& entry) { return !entry.second.expired(); }));
}

void PrimitiveSurfaces::sweep()
{
    std::erase_if(surfaces_, [](const auto& entry) { return entry.second.expired(); });
    // With 100 entries left the next sweep comes at 200, with 10 at 64.
    sweepAt_ = std::max<size_t>(64, surfaces_.size() * 2);
}

} // namespace vrml
