// Building worlds from documents: a scene of a million triangles against its
// time and memory budget, and the scaling of building (root nodes side by
// side, or all in one Group), closing a routed world, starting, viewpoint
// registration (a viewpoint among 50 nodes, or viewpoints only), a Script of
// many fields and one step of deferred events with the number of nodes.
#include "../BenchScale.h"
#include "../BenchSupport.h"
#include "../FaceSetGroups.h"

#include "base/PWorldTime.h"
#include "runtime/EventMan.h"
#include "runtime/EventStack.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "runtime/WorldBuild.h"
#include "x3ddoc/G3dDoc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace vrml;

namespace {

std::wstring widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

std::unique_ptr<Locale> makeLocale(bool preview)
{
    std::unique_ptr<Locale> locale(createLocale(false, nullptr));
    locale->recreateWorlds();
    if (preview) {
        locale->attachView(nullptr, false);
        locale->setPreviewMode(true);
    }
    return locale;
}

// Writes the text once per name into the benchmark folder and reads it into a document.
std::unique_ptr<G3dDoc> openScene(const std::string& name, const std::string& text)
{
    const std::string path = benchFolder().path + "/" + name;
    std::ofstream(path, std::ios::binary) << "#VRML V2.0 utf8\n" << text;
    auto doc = std::make_unique<G3dDoc>(widen(path), nullptr, false);
    doc->loadFile(widen(path));
    return doc;
}

void BM_BuildMillionTriangles(benchmark::State& state)
{
    const bool withBridge = state.range(0) != 0;
    static std::unique_ptr<G3dDoc> doc;
    if (!doc) {
        doc = openScene("million.wrl", faceSetGroups(benchSize(10000)));
    }
    auto locale = makeLocale(false);
    double growth = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const double before = statusMiB("VmRSS");
        buildWorldFromDocument(doc.get(), locale.get(), withBridge);
        // Freed memory stays with the allocator, so the first build shows the growth.
        growth = std::max(growth, statusMiB("VmRSS") - before);
        state.PauseTiming();
        locale->resetWorld();
        state.ResumeTiming();
    }
    state.counters["worldMiB"] = growth;
    state.SetLabel(withBridge ? "with bridge" : "without bridge");
}

std::string flatScene(int count)
{
    std::ostringstream text;
    for (int i = 0; i < count; ++i)
        text << "Transform { children Shape { } }\n";
    return text.str();
}

// The same nodes as children of one Group, as exported scenes often hold them.
std::string groupScene(int count)
{
    std::ostringstream text;
    text << "Group { children [\n";
    for (int i = 0; i < count; ++i)
        text << "Transform { children Shape { } }\n";
    text << "] }\n";
    return text.str();
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {5000, 10000, 20000, 50000})
        b->Arg(benchSize(n));
    b->Unit(benchmark::kMillisecond)->Complexity();
}

// Builds and closes the world of the scene of state.range(0) nodes that
// makeText writes, timing both.
template <class MakeText>
void buildAndClose(benchmark::State& state, const std::string& name, MakeText makeText, bool withBridge)
{
    const int count = static_cast<int>(state.range(0));
    auto doc = openScene(name + std::to_string(count) + ".wrl", makeText(count));
    auto locale = makeLocale(false);
    for (auto _ : state) {
        buildWorldFromDocument(doc.get(), locale.get(), withBridge);
        locale->resetWorld();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_BuildFlatDocument(benchmark::State& state, bool withBridge)
{
    buildAndClose(state, "flat", flatScene, withBridge);
}

void BM_BuildOneGroup(benchmark::State& state, bool withBridge)
{
    buildAndClose(state, "group", groupScene, withBridge);
}

// N animated Transforms: a clock routed to N interpolators, each routed to
// its Transform (2N routes, N of them fanning out from one field).
std::string routedScene(int count)
{
    std::ostringstream text;
    text << "DEF T TimeSensor { loop TRUE }\n";
    for (int i = 0; i < count; ++i) {
        text << "DEF P" << i << " PositionInterpolator { key [ 0 1 ] keyValue [ 0 0 0, 1 1 1 ] }\n";
        text << "DEF X" << i << " Transform { }\n";
        text << "ROUTE T.fraction_changed TO P" << i << ".set_fraction\n";
        text << "ROUTE P" << i << ".value_changed TO X" << i << ".set_translation\n";
    }
    return text.str();
}

// Builds the world of the scene of state.range(0) nodes that makeText
// writes, untimed, then times what follows (step, then the close).
template <class MakeText, class Step>
void buildThenTime(benchmark::State& state, const std::string& name, MakeText makeText, bool preview,
                   Step step)
{
    const int count = static_cast<int>(state.range(0));
    auto doc = openScene(name + std::to_string(count) + ".wrl", makeText(count));
    auto locale = makeLocale(preview);
    for (auto _ : state) {
        state.PauseTiming();
        buildWorldFromDocument(doc.get(), locale.get(), false);
        state.ResumeTiming();
        step(*locale);
        locale->resetWorld();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

// Closing the world of a routed scene, as every rebuild and every close does.
void BM_CloseRoutedWorld(benchmark::State& state)
{
    buildThenTime(state, "routed", routedScene, false, [](Locale&) {});
}

void BM_StartPreviewWorld(benchmark::State& state)
{
    buildThenTime(state, "flat", flatScene, true, [](Locale& locale) { locale.start(); });
}

// Groups of 50 nodes: a Transform holding a viewpoint and 48 more nodes.
std::string viewpointGroupsScene(int count)
{
    std::ostringstream text;
    for (int i = 0; i < count / 50; ++i) {
        text << "Transform { children [ Viewpoint { } ";
        for (int j = 0; j < 24; ++j)
            text << "Group { children Shape { } } ";
        text << "] }\n";
    }
    return text.str();
}

void BM_BuildWithViewpoints(benchmark::State& state)
{
    buildAndClose(state, "viewpoints", viewpointGroupsScene, false);
}

// Only viewpoints, each described: the binding manager's lists and the
// layer's descriptions grow with every one.
std::string onlyViewpointsScene(int count)
{
    std::ostringstream text;
    for (int i = 0; i < count; ++i)
        text << "Viewpoint { position " << i << " 0 10 description \"V" << i << "\" }\n";
    return text.str();
}

void BM_BuildManyViewpoints(benchmark::State& state)
{
    buildAndClose(state, "onlyviewpoints", onlyViewpointsScene, false);
}

// One Script of that many fields: each is entered into and looked up in the
// node's field table as the world is built.
std::string scriptFieldsScene(int count)
{
    std::ostringstream text;
    text << "Script {\n";
    for (int i = 0; i < count; ++i)
        text << "  field SFInt32 f" << i << " " << i << "\n";
    text << "}\n";
    return text.str();
}

void BM_BuildScriptFields(benchmark::State& state)
{
    buildAndClose(state, "scriptfields", scriptFieldsScene, false);
}

void BM_StepDeferredEvents(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    auto locale = makeLocale(false);
    PWorld* world = locale->mainWorld();
    FullPScope* top = world->topScope();
    PField* source = top->createNode(L"Transform")->getField(L"translation");
    std::vector<PField*> targets;
    for (int i = 0; i < count; ++i)
        targets.push_back(top->createNode(L"Transform")->getField(L"translation"));
    for (auto _ : state) {
        state.PauseTiming();
        for (PField* target : targets)
            world->eventMan()->eventStack().push(target, &source->value());
        world->eventMan()->eventStack().takeIncoming();
        state.ResumeTiming();
        world->step(1);
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_BuildMillionTriangles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_BuildFlatDocument, without_bridge, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_BuildFlatDocument, with_bridge, true)->Apply(sizes);
BENCHMARK_CAPTURE(BM_BuildOneGroup, without_bridge, false)->Apply(sizes);
BENCHMARK_CAPTURE(BM_BuildOneGroup, with_bridge, true)->Apply(sizes);
BENCHMARK(BM_CloseRoutedWorld)->Apply(sizes);
BENCHMARK(BM_StartPreviewWorld)->Apply(sizes);
BENCHMARK(BM_BuildWithViewpoints)->Apply(sizes);
BENCHMARK(BM_BuildManyViewpoints)->Apply(sizes);
BENCHMARK(BM_BuildScriptFields)->Apply(sizes);
BENCHMARK(BM_StepDeferredEvents)->Apply(sizes);
