/*
 * Looks up the layer's record from the last pass and lets a collide walk adjust the motion against
 * it.
 */
#include "render/CollideTraverse.h"
#include "render/ErLayer.h"
#include "render/RenderMan.h"

namespace vrml {

bool RenderMan::collide(const qwk::Point3D& position, qwk::Point3D& motion, bool terrainFollowing,
                        bool& stopped, PLayer* layer)
{
    int index = 0;
    const ErLayer* record = passOutput_->findLayer(layer, false, index);
    // Without a record, motion and stopped stay as the caller set them.
    if (!record)
        return false;
    CollideTraverse traverse(this);
    return traverse.collideLayer(position, motion, terrainFollowing, stopped, *record);
}

} // namespace vrml
