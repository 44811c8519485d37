// Render updates of N root Transforms, each holding a Shape with an Appearance
// and a Material: a full rebuild, a pass with nothing changed, and a frame in
// which every Transform's translation moved (matrix pairs and updates).
#include "../BenchScale.h"

#include "base/Points.h"
#include "bench/world/HeadlessWorld.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "view3d/View3D.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace vrml;

namespace {

// Transform, Shape and Appearance have render nodes; the Material has none.
constexpr int kRenderNodesPerTransform = 3;

struct World {
    std::unique_ptr<Locale> locale;
    std::vector<PNode*> transforms;
    RUpdater* updater = nullptr;
};

void buildWorld(World& w, int count)
{
    View3D* view = openHeadlessWorld(w.locale);
    w.updater = view->getRUpdater();
    FullPScope* top = w.locale->currentWorld()->topScope();
    for (int i = 0; i < count; ++i) {
        PNode* transform = top->createNode(L"Transform");
        PNode* shape = transform->getField(L"children")->appendNewNode(L"Shape");
        PNode* appearance = shape->getField(L"appearance")->createNode(L"Appearance");
        appearance->getField(L"material")->createNode(L"Material");
        w.transforms.push_back(transform);
    }
    view->requestUpdate();
    w.updater->rebuildLayers();
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {2500, 5000, 10000, 20000})
        b->Arg(benchSize(n));
    b->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

// Every render node marked and brought up to date, as after opening a file.
void BM_FullRenderUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World w;
    buildWorld(w, count);
    for (auto _ : state) {
        w.updater->setNeedsFullRebuild();
        w.updater->rebuildLayers();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count * kRenderNodesPerTransform);
}

// An update asked for with no render node changed stops at the scene.
void BM_UnchangedRenderUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World w;
    buildWorld(w, count);
    for (auto _ : state) {
        w.updater->setNeedsUpdate();
        w.updater->rebuildLayers();
    }
    state.SetComplexityN(count);
}

// Every Transform moved since the last frame: the frame's update computes each
// matrix pair and copies the values. The field changes themselves are the
// animation's cost and are not timed.
void BM_MovingTransformsUpdate(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World w;
    buildWorld(w, count);
    double x = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        x += 0.01;
        for (PNode* t : w.transforms)
            t->getField(L"translation")->setVec3(qwk::Point3D(x, 0.0, -x));
        w.updater->pollLayerChanges();
        state.ResumeTiming();
        w.updater->rebuildLayers();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_FullRenderUpdate)->Apply(sizes);
BENCHMARK(BM_UnchangedRenderUpdate)->Apply(sizes);
BENCHMARK(BM_MovingTransformsUpdate)->Arg(benchSize(10000))->Unit(benchmark::kMillisecond);
