// The view's navigation commands on their own: one move, turn or examine
// step of the active layer's viewer, with the pose attributes written and
// heard by their listeners, and the view's rendering switched off so the
// closing redraw only marks the picture stale. Collision is off.
#include "bench/world/HeadlessWorld.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PWorld.h"
#include "view3d/View3D.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace vrml;

namespace {

struct NavigationWorld {
    NavigationWorld()
    {
        view = openHeadlessWorld(locale);
        locale->currentWorld()->topScope()->createNode(L"Group");
        view->setRenderingEnabled(false);
    }

    std::unique_ptr<Locale> locale;
    View3D* view = nullptr;
};

void BM_ViewMoveForward(benchmark::State& state)
{
    NavigationWorld world;
    // Back and forth, so the viewer stays near the origin.
    double step = 0.01;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.view->moveForward(step));
        step = -step;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ViewTurnHorizontal(benchmark::State& state)
{
    NavigationWorld world;
    for (auto _ : state)
        world.view->turnHorizontal(0.1);
    state.SetItemsProcessed(state.iterations());
}

void BM_ViewExamineRotate(benchmark::State& state)
{
    NavigationWorld world;
    for (auto _ : state)
        world.view->examineRotate(0.01, 0.005);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ViewMoveForward);
BENCHMARK(BM_ViewTurnHorizontal);
BENCHMARK(BM_ViewExamineRotate);
