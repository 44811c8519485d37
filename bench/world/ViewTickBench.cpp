// The view's frame tick in edit mode with nothing changed, over N root
// Transforms each holding a Shape with a Box, and 1,000 Viewpoints whose
// descriptions the view compares on every tick. The view has no drawing
// surface, so drawing is left out. The tick must not grow with N.
#include "../BenchScale.h"

#include "base/PWorldTime.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "view3d/View3D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

using namespace vrml;

namespace {

constexpr int kViewpoints = 1000;

// A clock the benchmark moves on by whole milliseconds before each tick.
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

struct TickWorld {
    explicit TickWorld(int shapes)
    {
        qwk::PWorldTime::setSource(&readClock);
        clockMilliseconds() = 1000;
        locale.reset(createLocale(false, nullptr));
        locale->recreateWorlds();
        view = locale->attachView(nullptr, false);
        view->setTickSleep(std::chrono::microseconds(0));
        FullPScope* top = locale->currentWorld()->topScope();
        for (int i = 0; i < shapes; ++i) {
            PNode* transform = top->createNode(L"Transform");
            PNode* shape = transform->getField(L"children")->appendNewNode(L"Shape");
            shape->getField(L"geometry")->createNode(L"Box");
        }
        for (int i = 0; i < kViewpoints; ++i) {
            PNode* viewpoint = top->createNode(L"Viewpoint");
            viewpoint->getField(L"description")->setString(L"View " + std::to_wstring(i));
        }
        // The first ticks build the render data and frame the scene.
        for (int i = 0; i < 5; ++i)
            tick();
    }
    ~TickWorld()
    {
        locale.reset();
        qwk::PWorldTime::setSource(nullptr);
    }
    bool tick()
    {
        clockMilliseconds() += 40;
        return view->idleStep();
    }

    std::unique_ptr<Locale> locale;
    View3D* view = nullptr;
};

void BM_ViewTickUnchanged(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    TickWorld world(shapes);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.tick());
    state.SetComplexityN(shapes);
}

} // namespace

BENCHMARK(BM_ViewTickUnchanged)
    ->Arg(benchSize(5000))
    ->Arg(benchSize(10000))
    ->Arg(benchSize(20000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
