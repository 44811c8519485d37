// One collision step of a level viewer walking over generated terrain, with
// terrain following on: the triangles near the avatar stay the same in
// number while the terrain grows.
#include "../BenchScale.h"
#include "FramePassScene.h"
#include "TerrainMesh.h"

#include "base/Matrix4D.h"
#include "render/ErLayer.h"
#include "render/RenderMan.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace vrml;
using framepassbench::layerKey;

namespace {

// The terrain as one shape in one active scene layer, its records built.
struct WalkedTerrain {
    explicit WalkedTerrain(int triangles) : man(std::make_unique<RenderMan>())
    {
        man->setLayers({layerKey()});
        man->drawOrder = {layerKey()};
        auto* scene = new RnScene(nullptr, man.get());
        scene->activeLayer = true;
        man->layerAt(0)->setSceneRoot(scene);
        auto* shape = new RnShape(nullptr, man.get());
        shape->timeStamp = 1.0;
        shape->setChildren(nullptr, terrainbench::terrainMesh(*man, triangles, cells));
        scene->children.append(shape);
        man->draw();
    }

    // The level viewer's eye one avatar height above the ground at (x, z).
    void placeViewer(double x, double z)
    {
        ErLayer& layer = *man->passOutput().layers.front();
        layer.viewerMatrix.setIdentity();
        layer.viewerMatrix.setTranslation(qwk::Point3D(x, terrainbench::terrainHeight(x, z) + 1.6, z));
        layer.viewMatrix.setInverse(layer.viewerMatrix);
    }

    std::unique_ptr<RenderMan> man;
    int cells = 0;
};

void BM_CollisionStepOnTerrain(benchmark::State& state)
{
    WalkedTerrain terrain(static_cast<int>(state.range(0)));
    // Steps of half a unit along -z through the middle of the terrain,
    // starting again after 16 steps.
    const double middle = terrain.cells * 0.5;
    int step = 0;
    int stoppedSteps = 0;
    for (auto _ : state) {
        terrain.placeViewer(middle + 0.3, middle + 4.0 - 0.5 * (step++ % 16));
        qwk::Point3D motion(0.0, 0.0, -0.5);
        bool stopped = false;
        benchmark::DoNotOptimize(terrain.man->collide(qwk::Point3D(), motion, true, stopped, layerKey()));
        benchmark::DoNotOptimize(motion);
        stoppedSteps += stopped ? 1 : 0;
    }
    // The hills are walkable: a step that stops tells of a fault, not of the terrain.
    state.counters["stoppedSteps"] = stoppedSteps;
    state.SetComplexityN(2 * terrain.cells * terrain.cells);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_CollisionStepOnTerrain)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(100000))
    ->Arg(benchSize(1000000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oLogN);
