// One collision step of a level viewer walking over generated terrain, with
// terrain following on: the triangles near the avatar stay the same in
// number while the terrain grows.
#include "../BenchScale.h"

#include "base/ItemLists.h"
#include "base/Matrix4D.h"
#include "geometry/AgTable.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndGridSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"
#include "render/ErLayer.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace vrml;

namespace {

PLayer* layerKey()
{
    static char slot;
    return reinterpret_cast<PLayer*>(&slot);
}

// Gentle hills, low enough to be walked over.
double groundHeight(double x, double z)
{
    return 0.3 * std::sin(x * 0.21) + 0.2 * std::cos(z * 0.17);
}

// A terrain of side × side cells of one unit, two triangles each, centred on
// the origin, as one shape in one active scene layer.
struct Terrain {
    explicit Terrain(int side) : side(side), man(std::make_unique<RenderMan>())
    {
        man->setLayers({layerKey()});
        man->drawOrder = {layerKey()};
        auto* scene = new RnScene(nullptr, man.get());
        scene->activeLayer = true;
        man->layerAt(0)->setSceneRoot(scene);

        auto* mesh = new RnBGeometry(nullptr, man.get(), true);
        mesh->timeStamp = 1.0;
        qwk::Point3DList points;
        const double half = side * 0.5;
        for (int r = 0; r <= side; ++r)
            for (int c = 0; c <= side; ++c)
                points.add(qwk::Point3D(c - half, groundHeight(c - half, r - half), r - half));
        qwk::BgVertsSetter verts(mesh->geom().verts());
        verts.setCoords(points, qwk::AgTable::XYZ, 0, 0);
        verts.commit();
        qwk::BgIndGridSetter grid(mesh->geom().triangles(), 0, 0, side + 1, side + 1, false, false);
        grid.buildTriangles();
        grid.commit(qwk::BgKind::TRIANGLES);
        mesh->geom().verts().resetBoundingBox();

        auto* shape = new RnShape(nullptr, man.get());
        shape->timeStamp = 1.0;
        shape->setChildren(nullptr, mesh);
        scene->children.append(shape);
        man->draw();
    }

    // The level viewer's eye one height above the ground at (x, z).
    void placeViewer(double x, double z)
    {
        ErLayer& layer = *man->passOutput().layers.front();
        layer.viewerMatrix.setIdentity();
        layer.viewerMatrix.setTranslation(qwk::Point3D(x, groundHeight(x, z) + 1.6, z));
        layer.viewMatrix.setInverse(layer.viewerMatrix);
    }

    int triangles() const { return 2 * side * side; }

    int side;
    std::unique_ptr<RenderMan> man;
};

int sideFor(int triangles)
{
    return std::max(2, static_cast<int>(std::lround(std::sqrt(triangles / 2.0))));
}

void BM_CollisionStepOnTerrain(benchmark::State& state)
{
    Terrain terrain(sideFor(static_cast<int>(state.range(0))));
    // Steps of half a unit along -z through the middle of the terrain,
    // starting again after 16 steps.
    int step = 0;
    int stoppedSteps = 0;
    for (auto _ : state) {
        const double z = 4.0 - 0.5 * (step++ % 16);
        terrain.placeViewer(0.3, z);
        qwk::Point3D motion(0.0, 0.0, -0.5);
        bool stopped = false;
        benchmark::DoNotOptimize(terrain.man->collide(qwk::Point3D(), motion, true, stopped, layerKey()));
        benchmark::DoNotOptimize(motion);
        stoppedSteps += stopped ? 1 : 0;
    }
    // The hills are walkable: a step that stops tells of a fault, not of the terrain.
    state.counters["stoppedSteps"] = stoppedSteps;
    state.SetComplexityN(terrain.triangles());
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_CollisionStepOnTerrain)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(100000))
    ->Arg(benchSize(1000000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oLogN);
