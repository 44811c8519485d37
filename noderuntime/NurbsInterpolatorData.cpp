/*
 * Looks up the interpolators' fields once, at construction, and keeps the pointers in the data
 * object; nothing here evaluates a curve or a surface.
 */
#include "noderuntime/NurbsInterpolatorData.h"

#include "noderuntime/NodeFieldCache.h"

namespace vrml {

// Both derived interpolators inherit this constructor, so a field name added here is looked up on
// either node type.
NurbsCurveInterpolatorData::NurbsCurveInterpolatorData(PNode* owner)
    : NodePrivData(owner), fraction_(cacheField(owner, L"fraction")), value_(cacheField(owner, L"value")),
      controlPoint_(cacheField(owner, L"controlPoint")), weight_(cacheValue(owner, L"weight")),
      knot_(cacheValue(owner, L"knot")), order_(cacheValue(owner, L"order"))
{
}

NurbsSurfaceInterpolatorData::NurbsSurfaceInterpolatorData(PNode* owner)
    : NodePrivData(owner), position_(cacheField(owner, L"position")), normal_(cacheField(owner, L"normal")),
      controlPoint_(cacheField(owner, L"controlPoint")), weight_(cacheValue(owner, L"weight")),
      uKnot_(cacheValue(owner, L"uKnot")), vKnot_(cacheValue(owner, L"vKnot")),
      uDimension_(cacheValue(owner, L"uDimension")), vDimension_(cacheValue(owner, L"vDimension")),
      uOrder_(cacheValue(owner, L"uOrder")), vOrder_(cacheValue(owner, L"vOrder"))
{
}

} // namespace vrml
