/*
 * Looks up the mesh's fields by name once, in the constructor, and answers the geometry queries
 * from the pointers it keeps, with no further lookup.
 */
#include "noderuntime/ShadedMeshData.h"

#include "noderuntime/MeshFields.h"
#include "noderuntime/NodeFieldCache.h"

namespace vrml {

ShadedMeshData::ShadedMeshData(PNode* owner)
    : X3DGeometryData(owner), color_(cacheField(owner, L"color")), texCoord_(cacheField(owner, L"texCoord")),
      normal_(cacheField(owner, L"normal")), creaseAngle_(cacheValue(owner, L"creaseAngle")),
      colorPerVertex_(cacheValue(owner, L"colorPerVertex")),
      normalPerVertex_(cacheValue(owner, L"normalPerVertex")), ccw_(cacheValue(owner, L"ccw")),
      solid_(cacheValue(owner, L"solid"))
{
}

PNode* ShadedMeshData::getColorNode() const
{
    return sfNodeOf(color_);
}

PNode* ShadedMeshData::getTexCoordNode() const
{
    return sfNodeOf(texCoord_);
}

bool ShadedMeshData::isColorPerVertex() const
{
    return boolOf(colorPerVertex_);
}

bool ShadedMeshData::isCcw() const
{
    return boolOf(ccw_);
}

bool ShadedMeshData::isSolid() const
{
    return boolOf(solid_);
}

bool ShadedMeshData::isNormalPerVertex() const
{
    return boolOf(normalPerVertex_);
}

bool ShadedMeshData::isFlatShaded() const
{
    // Either condition rules out flat shading before the crease angle is read: with
    // normalPerVertex true, a creaseAngle of 0 still gives false. colorPerVertex counts only
    // together with a colour node, so its value alone changes nothing.
    if ((getColorNode() && isColorPerVertex()) || isNormalPerVertex())
        return false;
    return doubleOf(creaseAngle_) <= 0.0;
}

} // namespace vrml
