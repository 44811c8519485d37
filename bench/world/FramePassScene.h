// The scene of the frame-pass benchmarks: cone shapes of 50 triangles in
// groups of 100 under Transforms 100 units apart along x, or all under one Group.
#pragma once

#include "base/Matrix4D.h"
#include "geometry/PrimitiveBuilders.h"
#include "render/GroupingNodes.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"

#include <memory>
#include <vector>

namespace framepassbench {

using namespace vrml;

constexpr int kShapesPerTransform = 100;

inline PLayer* layerKey()
{
    static char slot;
    return reinterpret_cast<PLayer*>(&slot);
}

// A shape with a mesh of 50 triangles (a cone of 25 segments with its bottom).
inline RnShape* coneShape(RenderMan& man)
{
    auto* mesh = new RnBGeometry(nullptr, &man, true);
    mesh->timeStamp = 1.0;
    qwk::buildCone(mesh->geom(), 1.0, 0.5, true, true, 25, 0);
    auto* shape = new RnShape(nullptr, &man);
    shape->timeStamp = 1.0;
    shape->setChildren(nullptr, mesh);
    return shape;
}

inline void placeAt(RenderNode* node, double x)
{
    qwk::Matrix4D m;
    m.setIdentity();
    m.setTranslation(qwk::Point3D(x, 0.0, 0.0));
    node->setMatrix(m);
}

// One scene layer; the shapes hang in groups of 100 under Transforms, or all
// directly under one Group when flat.
struct Scene {
    explicit Scene(int shapes, bool flat) : man(std::make_unique<RenderMan>())
    {
        man->setLayers({layerKey()});
        man->drawOrder = {layerKey()};
        auto* scene = new RnScene(nullptr, man.get());
        man->layerAt(0)->setSceneRoot(scene);
        if (flat) {
            auto* group = new RnGroup(nullptr, man.get());
            for (int i = 0; i < shapes; ++i)
                group->children.append(coneShape(*man));
            scene->children.append(group);
            return;
        }
        for (int made = 0; made < shapes; made += kShapesPerTransform) {
            auto* transform = new RnTransform(nullptr, man.get());
            placeAt(transform, made);
            for (int i = 0; i < kShapesPerTransform && made + i < shapes; ++i)
                transform->children.append(coneShape(*man));
            scene->children.append(transform);
            transforms.push_back(transform);
        }
    }

    std::unique_ptr<RenderMan> man;
    std::vector<RnTransform*> transforms;
};

} // namespace framepassbench
