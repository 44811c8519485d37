// Runtime data of GeoLocation: its children stand in the local frame (x east,
// y up, z south) at the geocentric position of its geographic coordinates.
#pragma once

#include "noderuntime/GroupingBaseData.h"

namespace vrml {

class GeoLocationData : public X3DLocationBaseData {
  public:
    explicit GeoLocationData(PNode* owner);

    // Any field change: the pair is the identity and is computed again at the
    // next request, so several changes in one frame cost one computation.
    void invalidateMatrix() override;
    // The local matrix, computed with its inverse first when the flag is set.
    const qwk::Matrix4D& getMatrix();
    // Stamps the render node and gives it the matrix pair; flags cleared.
    void updateRenderNode(RenderNode* node);

    bool matrixDirty = true;

  private:
    PField* geoOrigin_;
    const qwk::GenValue* geoSystem_;
    const qwk::GenValue* geoCoords_;
};

} // namespace vrml
