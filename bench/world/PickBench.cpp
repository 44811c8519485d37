// Picking on generated terrain grids of unit cells: a vertical ray that hits
// the terrain and one that misses it inside its bounding sphere, the first
// pick that builds the mesh's hierarchy, and a pick in the frame-pass scene.
#include "../BenchScale.h"
#include "FramePassScene.h"
#include "TerrainMesh.h"

#include "base/Rotation3D.h"
#include "render/ErGeometry.h"
#include "render/ErGroup.h"
#include "render/ErLayer.h"
#include "render/MeshBvh.h"
#include "render/RNodePath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using namespace vrml;
using framepassbench::layerKey;
using terrainbench::terrainMesh;

namespace {

// Width and height of the window in pixels. Picks go to pixel (50, 50), the middle, so the ray
// follows the viewer's line of sight.
constexpr int kWindow = 100;

// The viewer 20 units above (x, z), looking straight down.
void lookDownAt(RenderMan& man, double x, double z)
{
    // The turn of -90 degrees about x takes the viewing direction from -z to -y, straight down.
    qwk::Matrix4D viewer;
    viewer.setIdentity();
    viewer.translate(qwk::Point3D(x, 20.0, z));
    viewer.rotate(qwk::Rotation3D(qwk::Point3D(1, 0, 0), -std::numbers::pi / 2));
    RMData& view = man.layerAt(0)->viewData;
    // The two matrices must stay inverses of each other, so both are written whenever the pose
    // changes.
    view.viewerToGlobal = viewer;
    view.globalToViewer.setInverse(viewer);
    // Drawing comes after the pose is written, so that later picks work with the new pose.
    man.draw();
}

// A scene of one layer with one terrain shape. The constructor doesn't draw; aim() does, so call
// it before picking or asking for meshRecord().
struct Terrain {
    explicit Terrain(int triangles) : man(std::make_unique<RenderMan>())
    {
        man->windowWidth = kWindow;
        man->windowHeight = kWindow;
        man->setLayers({layerKey()});
        man->drawOrder = {layerKey()};
        auto* scene = new RnScene(nullptr, man.get());
        man->layerAt(0)->setSceneRoot(scene);
        auto* shape = new RnShape(nullptr, man.get());
        shape->timeStamp = 1.0;
        // This call also fills in cells, which starts at 0 and on which aim() and triangleCount()
        // depend.
        shape->setChildren(nullptr, terrainMesh(*man, triangles, cells));
        scene->children.append(shape);
        man->layerAt(0)->viewData.fieldOfView = 0.8;
    }
    // A point over the middle of the terrain, or half a unit beside its
    // x = 0 edge a tenth of the way along: inside the bounding sphere, off the mesh.
    void aim(bool hit)
    {
        // With 70 cells the hit ray comes down at (35.3, 35.3), off the grid lines. The miss ray
        // comes down at (-0.5, 7), about 45.2 from the centre in plan, within the half diagonal of
        // 49.5; at the corner, z = 0, it would be about 49.8 away and outside.
        hit ? lookDownAt(*man, cells * 0.5 + 0.3, cells * 0.5 + 0.3) : lookDownAt(*man, -0.5, cells * 0.1);
    }
    ErBGeometry& meshRecord()
    {
        // Index 0 is enough at each level because the scene has a single layer and a single shape.
        ErLayer& layer = *man->passOutput().layers.at(0);
        return *layer.layoutGroups.at(0)->rootGroup->shapes().at(0)->geometry->meshRecord();
    }
    // Two triangles per square cell, so 70 cells a side give 9,800. The complexity fit uses this
    // count, not the size asked for.
    int triangleCount() { return 2 * cells * cells; }

    std::unique_ptr<RenderMan> man;
    int cells = 0;
};

// Storage for the results of a pick, made once before the loop so that constructing paths and
// matrices isn't timed.
struct PickOutputs {
    qwk::Point3D point;
    qwk::Point3D normal;
    qwk::Point2D texPoint;
    RNodePath path;
    qwk::Matrix4D matrix;
    PLayer* key = nullptr;
    qwk::DBoundingBox box;
    RNodePathList paths;
    qwk::Point3D ray1;
    qwk::Point3D ray2;

    bool pick(RenderMan& man)
    {
        return man.pick(kWindow / 2, kWindow / 2, point, normal, texPoint, path, matrix, key, box) != nullptr;
    }
    int pickSensors(RenderMan& man)
    {
        return man.pickSensors(kWindow / 2, kWindow / 2, point, normal, texPoint, paths, ray1, ray2);
    }
};

// Shared body of the four terrain cases. The check before the loop is also the first pick on the
// fresh mesh, which keeps a hierarchy build on a hit out of the timings.
void terrainPick(benchmark::State& state, bool hit, bool sensors)
{
    Terrain terrain(static_cast<int>(state.range(0)));
    terrain.aim(hit);
    PickOutputs out;
    // No return is needed: once an error is set before the loop, the library runs it zero times.
    if (out.pick(*terrain.man) != hit)
        state.SkipWithError("the ray does not do what the case says");
    // The inner conditional turns the bool of pick() into an int, so both branches have the same
    // type.
    for (auto _ : state)
        benchmark::DoNotOptimize(sensors ? out.pickSensors(*terrain.man) : (out.pick(*terrain.man) ? 1 : 0));
    state.SetComplexityN(terrain.triangleCount());
}

void BM_PickTerrainHit(benchmark::State& state)
{
    terrainPick(state, true, false);
}

void BM_PickTerrainMiss(benchmark::State& state)
{
    terrainPick(state, false, false);
}

void BM_PickSensorsTerrainHit(benchmark::State& state)
{
    terrainPick(state, true, true);
}

void BM_PickSensorsTerrainMiss(benchmark::State& state)
{
    terrainPick(state, false, true);
}

// The first pick after the mesh record was rebuilt: the hierarchy is built.
void BM_FirstPickBuildsHierarchy(benchmark::State& state)
{
    Terrain terrain(static_cast<int>(state.range(0)));
    terrain.aim(true);
    PickOutputs out;
    for (auto _ : state) {
        state.PauseTiming();
        // Dropping the tree makes the next pick build it again; the timer is stopped so that
        // freeing the old one isn't counted.
        terrain.meshRecord().dropTriangleTree();
        state.ResumeTiming();
        benchmark::DoNotOptimize(out.pick(*terrain.man));
    }
    // The last pick has left a built tree, so its size can be read here without affecting the
    // timings.
    const double bytes = static_cast<double>(terrain.meshRecord().triangleTree().memoryBytes());
    state.counters["hierarchyBytesPerTriangle"] = bytes / terrain.triangleCount();
    state.SetComplexityN(terrain.triangleCount());
}

// The 20,000 cones of the frame-pass benchmark, the ray down the middle of one group of 100.
void BM_PickInFramePassScene(benchmark::State& state)
{
    framepassbench::Scene scene(static_cast<int>(state.range(0)), false);
    RenderMan& man = *scene.man;
    man.windowWidth = kWindow;
    man.windowHeight = kWindow;
    qwk::Matrix4D viewer;
    viewer.setIdentity();
    // With 20,000 cones, 20,000 / 200 = 100 puts the viewer at x = 10,000, in line with the group
    // halfway along the 200. The integer division keeps x on a multiple of the group spacing of
    // 100.
    viewer.translate(qwk::Point3D(100.0 * (state.range(0) / 200), 0.0, 10.0));
    RMData& view = man.layerAt(0)->viewData;
    view.viewerToGlobal = viewer;
    view.globalToViewer.setInverse(viewer);
    man.draw();
    PickOutputs out;
    if (!out.pick(man))
        state.SkipWithError("the ray misses the cones");
    for (auto _ : state)
        benchmark::DoNotOptimize(out.pick(man));
}

} // namespace

// The fit needs several sizes: from 10,000 to 1,000,000 triangles log2 n grows only from about
// 13.3 to 19.9, while a linear search would take 100 times as long.
BENCHMARK(BM_PickTerrainHit)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(100000))
    ->Arg(benchSize(1000000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oLogN);
BENCHMARK(BM_PickTerrainMiss)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(100000))
    ->Arg(benchSize(1000000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oLogN);
BENCHMARK(BM_PickSensorsTerrainHit)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(100000))
    ->Arg(benchSize(1000000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oLogN);
BENCHMARK(BM_PickSensorsTerrainMiss)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(100000))
    ->Arg(benchSize(1000000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oLogN);
// The pass count is fixed at three, so the library doesn't repeat the costly builds to fill its
// usual minimum time.
BENCHMARK(BM_FirstPickBuildsHierarchy)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(100000))
    ->Arg(benchSize(1000000))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PickInFramePassScene)->Arg(benchSize(20000))->Unit(benchmark::kMicrosecond);
