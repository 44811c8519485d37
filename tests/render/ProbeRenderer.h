// A renderer for drawing tests that runs a probe at every mesh it draws, with
// display lists off so that each draw emits the mesh again.
#pragma once

#include "render/OgRenderer.h"

#include <functional>

namespace drawtest {

class ProbeRenderer : public vrml::OgRenderer {
  public:
    explicit ProbeRenderer(vrml::DrawingSurface* surface) : OgRenderer(nullptr, surface, false, true)
    {
        openGl().displayListsOn = false;
    }
    void drawMesh(const vrml::ErBGeometry& mesh) override
    {
        ++meshes;
        if (probe)
            probe(mesh);
        OgRenderer::drawMesh(mesh);
    }

    int meshes = 0;
    std::function<void(const vrml::ErBGeometry&)> probe;
};

} // namespace drawtest
