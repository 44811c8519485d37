// Picking tests without drawing: render nodes built by hand, the frame pass
// run over them, a camera placed on the layer and the pick outputs in one record.
#pragma once

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "render/RNodePath.h"
#include "render/RenderMan.h"

#include "DrawFixture.h"
#include "PassFixture.h"

#include <cmath>

namespace picktest {

struct Pick {
    vrml::RnShape* shape = nullptr;
    qwk::Point3D point;
    qwk::Point3D normal;
    qwk::Point2D texPoint;
    vrml::RNodePath path;
    qwk::Matrix4D matrix;
    vrml::PLayer* layer = nullptr;
    qwk::DBoundingBox box;
};

inline Pick pickAt(vrml::RenderMan& man, int x, int y)
{
    Pick p;
    p.shape = man.pick(x, y, p.point, p.normal, p.texPoint, p.path, p.matrix, p.layer, p.box);
    return p;
}

// A window of width x height pixels; the viewer at (0, 0, 10) looking down
// −z with a vertical field of view whose half-angle tangent is 0.1, so that
// one pixel from the centre of a 100-pixel-high window turns the ray by 0.002.
class PickFixture {
  public:
    explicit PickFixture(int width = 100, int height = 100)
    {
        man().windowWidth = width;
        man().windowHeight = height;
        viewData(0).fieldOfView = 2.0 * std::atan(0.1);
        placeViewer(0, qwk::Point3D(0, 0, 10));
    }

    vrml::RenderMan& man() { return pass.man; }
    vrml::RnScene& scene() { return *pass.scene; }
    vrml::RMData& viewData(int layer) { return man().layerAt(layer)->viewData; }

    void placeViewer(int layer, const qwk::Point3D& eye)
    {
        qwk::Matrix4D viewer;
        viewer.setIdentity();
        viewer.translate(eye);
        viewData(layer).viewerToGlobal = viewer;
        viewData(layer).globalToViewer.setInverse(viewer);
    }

    vrml::RnShape* add(vrml::RenderNode* geometry, vrml::RenderNode* appearance = nullptr)
    {
        vrml::RnShape* s = pass.shape(geometry, appearance);
        scene().children.append(s);
        return s;
    }
    vrml::RnShape* addAt(const qwk::Point3D& at, vrml::RenderNode* geometry)
    {
        auto* t = pass.transform(at);
        vrml::RnShape* s = pass.shape(geometry);
        t->children.append(s);
        scene().children.append(t);
        return s;
    }
    vrml::RnBGeometry* mesh(bool surfaceGeometry, const std::function<void(qwk::BgGeom&)>& build)
    {
        return pass.mesh(surfaceGeometry, build);
    }

    void frame() { pass.frame(); }
    Pick pickAt(int x, int y) { return picktest::pickAt(man(), x, y); }

    passtest::PassFixture pass;
};

} // namespace picktest
