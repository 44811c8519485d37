// The drawing parameters handed down the renderer's walk of the engine
// records: copied at each layout group, group and shape, some flags read back.
#pragma once

#include "base/Matrix4D.h"

namespace vrml {

class OgParam {
  public:
    OgParam() { viewMatrix.setIdentity(); }
    OgParam(const OgParam&) = default;
    OgParam& operator=(const OgParam&) = default;
    virtual ~OgParam() = default;

    // 1 the opaque pass, 2 the blended pass.
    int pass = 1;
    // Set when a drawn shape is transparent; carried up from every copy.
    bool transparencySeen = false;
    // The layer's lighting flag: scoped and local scene lights are switched on.
    bool sceneLights = true;
    bool texturing = true;
    bool perspective = false;
    // World to eye, as loaded on the model-view stack for the content.
    qwk::Matrix4D viewMatrix;
    // View-volume culling of shapes; off while background shapes are drawn.
    bool cull = true;
};

} // namespace vrml
