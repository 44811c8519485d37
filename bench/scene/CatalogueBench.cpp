// Speed of the catalogue: one full registration on a fresh factory, and the
// lookups every reader and writer makes, definitions by name and fields by name.
#include "docmodel/GenAttrDef.h"
#include "docmodel/GenElemDef.h"
#include "x3dcatalog/G3dElemFactory.h"

#include <benchmark/benchmark.h>
#include <string>
#include <utility>
#include <vector>

using namespace vrml;

namespace {

void BM_RegisterAll(benchmark::State& state)
{
    for (auto _ : state) {
        G3dElemFactory factory;
        benchmark::DoNotOptimize(factory.findDef(L"Box"));
    }
}
BENCHMARK(BM_RegisterAll)->Unit(benchmark::kMillisecond);

// Every registered name, plus as many misses with wrong case.
void BM_FindDef(benchmark::State& state)
{
    G3dElemFactory factory;
    std::vector<std::wstring> names;
    for (const qwk::GenElemDef* def : factory.definitions()) {
        names.push_back(def->getName());
        std::wstring miss = def->getName();
        miss[0] = miss[0] >= L'a' ? miss[0] - 32 : miss[0] + 32;
        names.push_back(miss);
    }
    for (auto _ : state)
        for (const std::wstring& name : names)
            benchmark::DoNotOptimize(factory.findDef(name));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_FindDef);

// Every field of every node type looked up by name in its definition.
void BM_FindAttrDef(benchmark::State& state)
{
    G3dElemFactory factory;
    std::vector<std::pair<const qwk::GenElemDef*, std::wstring>> fields;
    for (const qwk::GenElemDef* def : factory.definitions())
        for (int i = 0; i < def->attrDefCount(); ++i)
            fields.emplace_back(def, def->attrDefAt(i)->name());
    for (auto _ : state)
        for (const auto& [def, name] : fields)
            benchmark::DoNotOptimize(def->findAttrDef(name));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(fields.size()));
}
BENCHMARK(BM_FindAttrDef);

} // namespace
