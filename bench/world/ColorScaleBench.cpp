// A key scale of runtime nodes given its keys again: what one drag step does
// (the count unchanged: the ticks only move) and what Add or Delete does (the
// count changed: the tick rows are rebuilt), then the markers placed. The
// world has a view without a drawing surface, so its render data follows.
#include "../BenchClock.h"
#include "../BenchScale.h"

#include "base/ItemLists.h"
#include "bench/world/HeadlessWorld.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PWorld.h"
#include "runtime/ZNode.h"
#include "runtime/ZScope.h"
#include "view3d/ColorScales.h"
#include "view3d/View3D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace vrml;

namespace {

struct KeyScaleWorld {
    BenchClock clock; // first: set before the world is made, reset after it is gone
    explicit KeyScaleWorld(int keys)
    {
        view = openHeadlessWorld(locale);
        view->setTickSleep(std::chrono::microseconds(0));
        const ZScope scope(static_cast<PScope*>(locale->currentWorld()->topScope()));
        const ZNode parent = scope.createNode(119);
        scale.build(parent, L"children", qwk::Point3D(-15, -3, 0), qwk::Point3D(15, -3, 0),
                    qwk::Point3D(0, 1, 0), 0, 1);
        for (int i = 0; i < keys; ++i) {
            values.add(static_cast<double>(i) / (keys - 1));
            colours.add(qwk::Color3F(static_cast<float>(i % 7) / 7, 0.5f, 0.25f));
        }
        scale.setKeys(values, colours);
        for (int i = 0; i < 3; ++i) {
            BenchClock::nextFrame();
            view->idleStep();
        }
    }
    ~KeyScaleWorld() { locale.reset(); }

    std::unique_ptr<Locale> locale;
    View3D* view = nullptr;
    x3d::model2d::ColorScaleHorz scale;
    qwk::DoubleList values;
    qwk::Color3FList colours;
};

void BM_KeyScaleDragStep(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    KeyScaleWorld world(keys);
    const int moved = keys / 2;
    const double low = world.values.get(moved - 1);
    const double high = world.values.get(moved + 1);
    int step = 0;
    for (auto _ : state) {
        world.values.set(moved, low + (high - low) * ((step++ % 10) + 1) / 12);
        world.scale.setKeys(world.values, world.colours);
        world.scale.placePointers(moved);
    }
    state.SetComplexityN(keys);
}
BENCHMARK(BM_KeyScaleDragStep)
    ->Arg(benchSize(1000))
    ->Arg(benchSize(10000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_KeyScaleCountChanged(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    KeyScaleWorld world(keys);
    qwk::DoubleList shorter = world.values;
    shorter.removeAt(keys / 2);
    qwk::Color3FList fewer = world.colours;
    fewer.removeAt(keys / 2);
    bool full = false;
    for (auto _ : state) {
        // Delete, then Add: the count changes on every step.
        if (full)
            world.scale.setKeys(world.values, world.colours);
        else
            world.scale.setKeys(shorter, fewer);
        full = !full;
        world.scale.placePointers(keys / 4);
    }
    state.SetComplexityN(keys);
}
BENCHMARK(BM_KeyScaleCountChanged)
    ->Arg(benchSize(1000))
    ->Arg(benchSize(10000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
