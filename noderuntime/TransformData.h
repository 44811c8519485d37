// Runtime data of the transform nodes that add nothing to the transform
// base: Transform and CADPart, HAnimSite, HAnimDisplacer.
#pragma once

#include "noderuntime/GroupingBaseData.h"

namespace vrml {

// Transform and CADPart.
class TransformData : public X3DTransformBaseData {
  public:
    using X3DTransformBaseData::X3DTransformBaseData;
};

class HAnimSiteData : public X3DTransformBaseData {
  public:
    using X3DTransformBaseData::X3DTransformBaseData;
};

class HAnimDisplacerData : public X3DTransformBaseData {
  public:
    using X3DTransformBaseData::X3DTransformBaseData;
};

} // namespace vrml
