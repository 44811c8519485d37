// One frame's render update of N PointLights at the root. A point light's
// update leaves its change flags set, so every frame that walks the scene
// updates every light again: linear in the lights, 1,000 under 0.5 ms.
#include "../BenchScale.h"

#include "base/Points.h"
#include "bench/world/HeadlessWorld.h"
#include "render/EnvironmentNodes.h"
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

void BM_FrameWithPointLights(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<Locale> locale;
    View3D* view = openHeadlessWorld(locale);
    RUpdater* updater = view->getRUpdater();
    FullPScope* top = locale->currentWorld()->topScope();
    std::vector<PNode*> lights;
    for (int i = 0; i < count; ++i) {
        PNode* light = top->createNode(L"PointLight");
        light->getField(L"location")->setVec3(qwk::Point3D(i, 0, 0));
        lights.push_back(light);
    }
    view->requestUpdate();
    updater->rebuildLayers();
    // Stored without an event, so only an update that runs anyway copies it.
    for (PNode* light : lights)
        light->getField(L"intensity")->value().setDouble(0.5);
    double x = 0.0;
    for (auto _ : state) {
        // One light moves, so the frame walks the scene, and the update
        // visits every light still flagged from the frames before.
        x += 0.01;
        lights[0]->getField(L"location")->setVec3(qwk::Point3D(x, 0, 0));
        updater->pollLayerChanges();
        updater->rebuildLayers();
    }
    for (PNode* light : lights)
        if (static_cast<RnPointLight*>(light->renderNode())->intensity != 0.5)
            state.SkipWithError("a point light settled");
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_FrameWithPointLights)
    ->Arg(benchSize(1000))
    ->Arg(benchSize(2000))
    ->Arg(benchSize(4000))
    ->Arg(benchSize(8000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
