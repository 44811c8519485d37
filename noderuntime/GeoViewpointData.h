// Runtime data of GeoViewpoint: a viewpoint whose position is a geographic
// coordinate, bound in its layer like any other viewpoint.
#pragma once

#include "noderuntime/BindableData.h"

namespace vrml {

// The view values and the binding are a Viewpoint's; the orientation is used
// as given, not turned into the local frame at the position.
class GeoViewpointData : public ViewpointData {
  public:
    explicit GeoViewpointData(PNode* owner);

    // The geocentric position of "position"; (0, 0, 0) without a node.
    qwk::Point3D getPosition() const override;
    // Always (0, 0, 0): the node has no centre of rotation of its own.
    qwk::Point3D getCenterOfRotation() const override;

  private:
    PField* geoOrigin_;
    const qwk::GenValue* geoSystem_;
    const qwk::GenValue* position_;
};

} // namespace vrml
