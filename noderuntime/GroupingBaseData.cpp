#include "noderuntime/GroupingBaseData.h"

#include "noderuntime/NodeFieldCache.h"

namespace vrml {

X3DGroupingData::X3DGroupingData(PNode* owner)
    : NodePrivData(owner), children_(cacheField(owner, L"children"))
{
}

X3DLocationBaseData::X3DLocationBaseData(PNode* owner) : X3DGroupingData(owner)
{
    localMatrix.setIdentity();
    inverseMatrix.setIdentity();
}

X3DTransformBaseData::X3DTransformBaseData(PNode* owner)
    : X3DLocationBaseData(owner), center_(cacheValue(owner, L"center")),
      rotation_(cacheValue(owner, L"rotation")), scale_(cacheValue(owner, L"scale")),
      scaleOrientation_(cacheValue(owner, L"scaleOrientation")),
      translation_(cacheValue(owner, L"translation"))
{
}

} // namespace vrml
