// The runtime's bulk operations: filling and emptying a scene, replacing an
// MFNode list, route fan-out and chains, and the deferred-event queue. Each
// must grow linearly (or as N log N) with the number of nodes or events.
#include "../BenchScale.h"

#include "base/Points.h"
#include "runtime/EventStack.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace vrml;

namespace {

// Each benchmark sets up its own data for the requested size, times one bulk operation on it and
// reports a size from which the library fits a growth curve. Four of them start from a fresh
// Locale with its worlds created, while the deferred-event one needs only loose fields and a
// stack. The two route benchmarks lay all routes before the world is set running, and their loops
// then write a single source field.
std::unique_ptr<Locale> makeLocale()
{
    std::unique_ptr<Locale> locale(createLocale(false, nullptr));
    locale->recreateWorlds();
    return locale;
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {5000, 10000, 20000, 50000})
        b->Arg(benchSize(n));
    // With no curve named, the library picks the best fit itself, so N log N growth can show up as
    // well as linear.
    b->Unit(benchmark::kMillisecond)->Complexity();
}

void BM_MakeNameAddAndClearTransforms(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto locale = makeLocale();
    PWorld* world = locale->mainWorld();
    FullPScope* top = world->topScope();
    std::vector<std::wstring> names;
    // The names are made ahead of the loop to keep string formatting out of the figure.
    for (int i = 0; i < count; ++i)
        names.push_back(L"Shape_" + std::to_wstring(i));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            top->setNodeName(top->createNode(L"Transform"), names[static_cast<size_t>(i)]);
        // Set for the clearing alone and reset before the next round creates its nodes.
        world->eventsSuppressed = true;
        top->clearContent();
        world->eventsSuppressed = false;
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SetMFNodeHalfReplaced(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto locale = makeLocale();
    FullPScope* top = locale->mainWorld()->topScope();
    PField* children = top->createNode(L"Group")->getField(L"children");
    PNodeList first;
    PNodeList second;
    NodeCreator guard;
    for (int i = 0; i < count; ++i) {
        PNode* a = top->createNodeByTypeName(L"Transform", &guard);
        first.add(a);
        // Even positions reuse the node of the first list and odd ones get a new node. With four
        // entries the lists are a0 a1 a2 a3 and a0 b1 a2 b3, so a swap changes half of them.
        second.add(i % 2 == 0 ? a : top->createNodeByTypeName(L"Transform", &guard));
    }
    for (auto _ : state) {
        children->value().setMFNode(&first);
        // Ending on the second list makes the next round's first call a real change again. The two
        // calls a round are why the item count is doubled.
        children->value().setMFNode(&second);
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count * 2);
}

void BM_SendToRoutedDestinations(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto locale = makeLocale();
    PWorld* world = locale->mainWorld();
    FullPScope* top = world->topScope();
    PNode* source = top->createNode(L"Transform");
    for (int i = 0; i < count; ++i)
        top->addRoute(source, L"translation", top->createNode(L"Transform"), L"set_translation");
    world->running = true;
    PField* field = source->getField(L"translation");
    double x = 0;
    for (auto _ : state)
        field->setVec3Coords(qwk::Point3D(++x, 0, 0));
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SendThroughRouteChain(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // One node for every 25 requested, but at least two so that there is a route: 5000 gives a
    // chain of 200, and 49 gives 2.
    const int depth = count / 25 > 1 ? count / 25 : 2;
    auto locale = makeLocale();
    PWorld* world = locale->mainWorld();
    FullPScope* top = world->topScope();
    PNode* first = top->createNode(L"Transform");
    PNode* previous = first;
    for (int i = 1; i < depth; ++i) {
        PNode* next = top->createNode(L"Transform");
        top->addRoute(previous, L"translation", next, L"set_translation");
        previous = next;
    }
    world->running = true;
    PField* field = first->getField(L"translation");
    double x = 0;
    for (auto _ : state)
        field->setVec3Coords(qwk::Point3D(++x, 0, 0));
    // The curve is fitted to the chain's length, not to the requested count.
    state.SetComplexityN(depth);
    state.SetItemsProcessed(state.iterations() * depth);
}

void BM_DeferPushTakeAndPop(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<PField>> fields;
    for (int i = 0; i < count; ++i)
        fields.push_back(std::make_unique<PField>(qwk::kTypeSFBool, 7, L"on", nullptr));
    // Declared after the fields, so it is destroyed before the fields its events were pushed with.
    EventStack stack;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i)
            stack.push(fields[static_cast<size_t>(i)].get(),
                       &fields[static_cast<size_t>(count - 1 - i)]->value());
        stack.takeIncoming();
        // The caller owns each popped event and deletes it; null ends the loop.
        while (StackFieldEvent* e = stack.pop())
            delete e;
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_MakeNameAddAndClearTransforms)->Apply(sizes);
BENCHMARK(BM_SetMFNodeHalfReplaced)->Apply(sizes);
BENCHMARK(BM_SendToRoutedDestinations)->Apply(sizes);
BENCHMARK(BM_SendThroughRouteChain)->Apply(sizes);
BENCHMARK(BM_DeferPushTakeAndPop)->Apply(sizes);
