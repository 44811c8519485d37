// A render manager with one scene layer, render nodes made by hand and
// stamped as the render update would, and a frame that runs the whole pass
// (and draws it, when the manager has a surface).
#pragma once

#include "base/Matrix4D.h"
#include "geometry/BgGeom.h"
#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/GeometryNodes.h"
#include "render/GroupingNodes.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"

#include <functional>
#include <vector>

namespace passtest {

inline vrml::PLayer* fakeKey(int i)
{
    static char slots[8];
    return reinterpret_cast<vrml::PLayer*>(&slots[i]);
}

class PassFixture {
  public:
    // With a surface the manager's renderer draws each frame on it.
    explicit PassFixture(vrml::DrawingSurface* surface = nullptr) : man(surface, false, surface != nullptr)
    {
        man.setLayers({fakeKey(0)});
        man.drawOrder = {fakeKey(0)};
        scene = new vrml::RnScene(nullptr, &man);
        man.layerAt(0)->setSceneRoot(scene);
    }

    // Every node made here is stamped with the current frame's time.
    template <class T> T* make()
    {
        T* node = new T(nullptr, &man);
        node->timeStamp = now;
        return node;
    }
    vrml::RnBox* box(double size)
    {
        auto* b = make<vrml::RnBox>();
        b->size = qwk::Point3D(size, size, size);
        return b;
    }
    vrml::RnShape* shape(vrml::RenderNode* geometry, vrml::RenderNode* appearance = nullptr)
    {
        auto* s = make<vrml::RnShape>();
        s->setChildren(appearance, geometry);
        return s;
    }
    // A mesh node whose tables the builder fills.
    vrml::RnBGeometry* mesh(bool surfaceGeometry, const std::function<void(qwk::BgGeom&)>& build)
    {
        auto* node = new vrml::RnBGeometry(nullptr, &man, surfaceGeometry);
        node->timeStamp = now;
        node->surface = surfaceGeometry;
        build(node->geom());
        node->geom().verts().resetBoundingBox();
        return node;
    }
    vrml::RnTransform* transform(const qwk::Point3D& t)
    {
        auto* node = make<vrml::RnTransform>();
        moveTo(node, t);
        return node;
    }
    static void moveTo(vrml::RenderNode* node, const qwk::Point3D& t)
    {
        qwk::Matrix4D m;
        m.setIdentity();
        m.setTranslation(t);
        node->setMatrix(m);
    }
    // Advances the clock, so that a node stamped now is newer than every record.
    void touch(vrml::RenderNode* node) { node->timeStamp = ++now; }
    void frame()
    {
        man.draw();
        ++now;
    }

    vrml::ErLayer& layer(int i = 0) { return *man.passOutput().layers[size_t(i)]; }
    vrml::ErGroup& root() { return *layer().layoutGroups.front()->rootGroup; }

    vrml::RenderMan man;
    vrml::RnScene* scene = nullptr;
    double now = 1.0;
};

inline qwk::Point3D translationOf(const qwk::Matrix4D& m)
{
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

} // namespace passtest
