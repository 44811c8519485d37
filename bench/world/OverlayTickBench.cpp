// The view's frame tick over the frame-pass scene (cone shapes in groups of
// 100 under Transforms 100 units apart) with the grid and axes shown, beside
// the same scene without overlays, and the tick after the viewer turned, which
// re-orients the axes and rebuilds their records. The view has no drawing
// surface, so drawing is left out.
#include "../BenchClock.h"
#include "../BenchScale.h"
#include "../RuntimeConeRows.h"

#include "bench/world/HeadlessWorld.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "view3d/EnvGrid.h"
#include "view3d/JvEnvironScopeMan.h"
#include "view3d/View3D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace vrml;

namespace {

struct OverlayWorld {
    BenchClock clock; // first: set before the world is made, reset after it is gone
    OverlayWorld(int shapes, bool overlays) : factory(overlays ? 3 : 0)
    {
        view = openHeadlessWorld(locale);
        view->setTickSleep(std::chrono::microseconds(0));
        locale->setEnvironScopeManFactory(&factory);
        FullPScope* top = locale->currentWorld()->topScope();
        addConeRows(top, shapes);
        if (auto* manager = dynamic_cast<JvEnvironScopeMan*>(top->layers().at(0)->environScopeMan()))
            if (manager->grid())
                manager->grid()->setVisible(true);
        // The first ticks build the render data and frame the scene.
        for (int i = 0; i < 5; ++i)
            tick();
    }
    ~OverlayWorld() { locale.reset(); }
    bool tick()
    {
        BenchClock::nextFrame();
        return view->idleStep();
    }

    JvEnvironScopeManFactory factory;
    std::unique_ptr<Locale> locale;
    View3D* view = nullptr;
};

// Arguments: the number of shapes; 1 with both overlays shown, 0 without.
void BM_OverlayTickUnchanged(benchmark::State& state)
{
    OverlayWorld world(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.tick());
}

void BM_OverlayTickAfterTurn(benchmark::State& state)
{
    OverlayWorld world(static_cast<int>(state.range(0)), state.range(1) != 0);
    double amount = 0.01;
    for (auto _ : state) {
        amount = -amount;
        world.view->turnHorizontal(amount);
        benchmark::DoNotOptimize(world.tick());
    }
}

// The frame-pass scene with and without overlays, and the overlays alone.
void cases(benchmark::internal::Benchmark* b)
{
    b->Args({benchSize(20000), 0})->Args({benchSize(20000), 1})->Args({0, 1})->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_OverlayTickUnchanged)->Apply(cases);
BENCHMARK(BM_OverlayTickAfterTurn)->Apply(cases);
