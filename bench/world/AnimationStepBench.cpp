// One world step of N animated chains (TimeSensor -> PositionInterpolator ->
// Transform translation), every sensor active and every output sent. The
// step must grow linearly with N and cost about a microsecond per chain.
// The step is the world's own (PWorld::step), which ticks the sensors.
#include "../BenchScale.h"

#include "docmodel/GenValue.h"
#include "runtime/EventMan.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace vrml;

namespace {

void setText(PNode* node, const wchar_t* name, const wchar_t* text)
{
    PField* field = node->getField(name);
    qwk::GenValue value(field->type());
    value.fromString(text);
    field->assignValue(value, nullptr, false);
}

// The scope gives each new node its runtime data.
PNode* made(FullPScope* top, const wchar_t* type)
{
    return top->createNode(type);
}

void BM_AnimatedChainsStep(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<Locale> locale(createLocale(false, nullptr));
    locale->recreateWorlds();
    PWorld* world = locale->mainWorld();
    world->running = true;
    FullPScope* top = world->topScope();
    for (int i = 0; i < count; ++i) {
        PNode* timer = made(top, L"TimeSensor");
        setText(timer, L"loop", L"true");
        setText(timer, L"cycleInterval", L"1.5");
        PNode* mover = made(top, L"PositionInterpolator");
        setText(mover, L"key", L"0 0.5 1");
        setText(mover, L"keyValue", L"0 0 0, 1 2 3, 0 0 0");
        PNode* target = made(top, L"Transform");
        top->addRoute(timer, L"fraction_changed", mover, L"set_fraction");
        top->addRoute(mover, L"value_changed", target, L"set_translation");
    }
    if (world->eventMan()->timeSensors.count() != count) {
        state.SkipWithError("the sensors were not filed into the world's time-sensor set");
        return;
    }
    // The first step activates every sensor; the timed ones are all active.
    double now = 1.0;
    world->step(now);
    for (auto _ : state) {
        now += 0.01;
        world->step(now);
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_AnimatedChainsStep)
    ->Arg(benchSize(1000))
    ->Arg(benchSize(10000))
    ->Arg(benchSize(100000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
