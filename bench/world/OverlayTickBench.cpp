// The view's frame tick over the frame-pass scene (cone shapes in groups of
// 100 under Transforms 100 units apart) with the grid and axes shown, beside
// the same scene without overlays, and the tick after the viewer turned, which
// re-orients the axes and rebuilds their records. The view has no drawing
// surface, so drawing is left out.
#include "../BenchScale.h"

#include "base/PWorldTime.h"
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
#include <cstdint>
#include <memory>

using namespace vrml;

namespace {

constexpr int kShapesPerTransform = 100;

int64_t& clockMilliseconds()
{
    static int64_t value = 0;
    return value;
}

qwk::ClockReading readClock()
{
    const int64_t ms = clockMilliseconds();
    return {ms / 1000, (ms % 1000) * 1000000};
}

struct OverlayWorld {
    OverlayWorld(int shapes, bool overlays) : factory(overlays ? 3 : 0)
    {
        qwk::PWorldTime::setSource(&readClock);
        clockMilliseconds() = 1000;
        locale.reset(createLocale(false, nullptr));
        locale->recreateWorlds();
        view = locale->attachView(nullptr, false);
        view->setTickSleep(std::chrono::microseconds(0));
        locale->setEnvironScopeManFactory(&factory);
        FullPScope* top = locale->currentWorld()->topScope();
        for (int made = 0; made < shapes; made += kShapesPerTransform) {
            PNode* transform = top->createNode(L"Transform");
            transform->getField(L"translation")->setVec3(qwk::Point3D(made, 0, 0));
            for (int i = 0; i < kShapesPerTransform && made + i < shapes; ++i) {
                PNode* shape = transform->getField(L"children")->appendNewNode(L"Shape");
                shape->getField(L"geometry")->createNode(L"Cone");
            }
        }
        if (auto* manager = dynamic_cast<JvEnvironScopeMan*>(top->layers().at(0)->environScopeMan()))
            if (manager->grid())
                manager->grid()->setVisible(true);
        // The first ticks build the render data and frame the scene.
        for (int i = 0; i < 5; ++i)
            tick();
    }
    ~OverlayWorld()
    {
        locale.reset();
        qwk::PWorldTime::setSource(nullptr);
    }
    bool tick()
    {
        clockMilliseconds() += 40;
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
