// One frame's render update of N PointLights at the root. A point light's
// update leaves its change flags set, so every frame updates every light
// again: the frame must stay linear in the lights, 1,000 well under 0.5 ms.
#include "../BenchScale.h"

#include "base/Points.h"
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
    std::unique_ptr<Locale> locale(createLocale(false, nullptr));
    locale->recreateWorlds();
    View3D* view = locale->attachView(nullptr, false);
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
    for (auto _ : state) {
        // What a frame with anything to redraw does.
        updater->setNeedsUpdate();
        updater->rebuildLayers();
    }
    // Every light was updated in the last frame, and stays due for the next.
    for (PNode* light : lights)
        if (light->renderNode()->changeFlags == 0 || !static_cast<RnPointLight*>(light->renderNode())->on)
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
