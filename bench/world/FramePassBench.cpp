// The frame pass over a scene built in memory: the first pass that makes
// every record, a pass with nothing changed, and one after a Transform moved.
#include "../BenchScale.h"
#include "../BenchSupport.h"

#include "base/Matrix4D.h"
#include "geometry/PrimitiveBuilders.h"
#include "render/GroupingNodes.h"
#include "render/RenderMan.h"
#include "render/RnBGeometry.h"
#include "render/RnLayerData.h"
#include "render/RnScene.h"
#include "render/ShapeNodes.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

using namespace vrml;

namespace {

constexpr int kShapesPerTransform = 100;

PLayer* layerKey()
{
    static char slot;
    return reinterpret_cast<PLayer*>(&slot);
}

// A shape with a mesh of 50 triangles (a cone of 25 segments with its bottom).
RnShape* coneShape(RenderMan& man)
{
    auto* mesh = new RnBGeometry(nullptr, &man, true);
    mesh->timeStamp = 1.0;
    qwk::buildCone(mesh->geom(), 1.0, 0.5, true, true, 25, 0);
    auto* shape = new RnShape(nullptr, &man);
    shape->timeStamp = 1.0;
    shape->setChildren(nullptr, mesh);
    return shape;
}

void placeAt(RenderNode* node, double x)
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

void firstPass(benchmark::State& state, bool flat)
{
    const int shapes = static_cast<int>(state.range(0));
    double peakMiB = 0.0;
    double bytesPerShape = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(shapes, flat);
        resetPeakMemory();
        // Heap bytes in use: freed memory the records reuse would hide
        // them from the resident size.
        const double before = static_cast<double>(mallinfo2().uordblks);
        state.ResumeTiming();
        scene->man->draw();
        state.PauseTiming();
        peakMiB = statusMiB("VmHWM");
        bytesPerShape = (static_cast<double>(mallinfo2().uordblks) - before) / shapes;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["peakMiB"] = peakMiB;
    state.counters["bytesPerShapeRecord"] = bytesPerShape;
    state.SetComplexityN(shapes);
    state.SetItemsProcessed(state.iterations() * shapes);
}

void BM_FirstPass(benchmark::State& state)
{
    firstPass(state, false);
}

void BM_UnchangedPass(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    Scene scene(shapes, false);
    scene.man->draw();
    for (auto _ : state)
        scene.man->draw();
    state.SetItemsProcessed(state.iterations() * shapes);
}

void BM_PassAfterOneTransformMoved(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    Scene scene(shapes, false);
    scene.man->draw();
    double x = 0.0;
    for (auto _ : state) {
        placeAt(scene.transforms.front(), x += 1.0);
        scene.man->draw();
    }
    state.SetItemsProcessed(state.iterations() * shapes);
}

void BM_FlatFirstPass(benchmark::State& state)
{
    firstPass(state, true);
}

void BM_FlatUnchangedPass(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    Scene scene(shapes, true);
    scene.man->draw();
    for (auto _ : state)
        scene.man->draw();
    state.SetComplexityN(shapes);
    state.SetItemsProcessed(state.iterations() * shapes);
}

} // namespace

BENCHMARK(BM_FirstPass)->Arg(benchSize(20000))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnchangedPass)->Arg(benchSize(20000))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassAfterOneTransformMoved)->Arg(benchSize(20000))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatFirstPass)
    ->Arg(benchSize(5000))
    ->Arg(benchSize(10000))
    ->Arg(benchSize(20000))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_FlatUnchangedPass)
    ->Arg(benchSize(5000))
    ->Arg(benchSize(10000))
    ->Arg(benchSize(20000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
