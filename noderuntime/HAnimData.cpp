#include "noderuntime/HAnimData.h"

#include "noderuntime/NodeFieldCache.h"

namespace vrml {

HAnimJointData::HAnimJointData(PNode* owner)
    : X3DTransformBaseData(owner), skinCoordIndex_(cacheValue(owner, L"skinCoordIndex")),
      skinCoordWeight_(cacheValue(owner, L"skinCoordWeight"))
{
}

HAnimHumanoidData::HAnimHumanoidData(PNode* owner)
    : X3DTransformBaseData(owner), skinCoord_(cacheField(owner, L"skinCoord")),
      skinNormal_(cacheField(owner, L"skinNormal")), skeleton_(cacheField(owner, L"skeleton")),
      skin_(cacheField(owner, L"skin"))
{
}

} // namespace vrml
