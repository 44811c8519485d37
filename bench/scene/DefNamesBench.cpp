// The DEF-name table of a large scene: 50,000 nodes named the way exporters
// name them ("Shape_00001" ...), the table rebuilt from the tree and every
// name looked up. The counters give the chain lengths of the table's hash and
// of the general name hash on the same names.
#include "bench/BenchScale.h"
#include "docmodel/GenElem.h"
#include "docmodel/HashKeys.h"
#include "docmodel/HashMap.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/NamedNodeStack.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

using namespace vrml;

namespace {

const int kNodes = benchSize(50000);

std::vector<std::wstring> exporterNames(int n)
{
    std::vector<std::wstring> names;
    names.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        std::wstring name = L"Shape_00000";
        for (int k = 0, v = i; k < 5; ++k, v /= 10)
            name[name.size() - 1 - k] = static_cast<wchar_t>(L'0' + v % 10);
        names.push_back(name);
    }
    return names;
}

// A document without undo whose Scene holds one DEF'd Shape per name.
std::unique_ptr<G3dDoc> namedScene(const std::vector<std::wstring>& names)
{
    auto doc = std::make_unique<G3dDoc>(L"", nullptr, false);
    qwk::GenElem* scene = doc->getScene();
    for (const std::wstring& name : names)
        scene->addChild(0, L"Shape", scene->childCount(), L"", name, L"", L"");
    return doc;
}

// Longest chain and mean chain walk of a successful lookup, for the bucket
// count the table reaches with these names.
void chainCounters(benchmark::State& state, const std::vector<std::wstring>& names)
{
    qwk::hash_map<std::wstring, int> grown(0, 50, defNameHash, qwk::equalWString);
    for (const std::wstring& name : names)
        grown.insert(name, 1);
    const unsigned buckets = static_cast<unsigned>(grown.bucketCount());
    auto measure = [&](unsigned (*hash)(const std::wstring&, unsigned), const char* maxName,
                       const char* meanName) {
        std::vector<int> chain(buckets, 0);
        for (const std::wstring& name : names)
            ++chain[hash(name, buckets)];
        double walked = 0;
        int longest = 0;
        for (int length : chain) {
            walked += length * (length + 1) / 2.0;
            longest = length > longest ? length : longest;
        }
        state.counters[maxName] = longest;
        state.counters[meanName] = walked / static_cast<double>(names.size());
    };
    state.counters["buckets"] = buckets;
    measure(defNameHash, "maxChain", "meanWalk");
    measure(qwk::hashWStringKey, "maxChainSums", "meanWalkSums");
}

void BM_DefNamesRebuild(benchmark::State& state)
{
    const std::vector<std::wstring> names = exporterNames(kNodes);
    const std::unique_ptr<G3dDoc> doc = namedScene(names);
    for (auto _ : state) {
        doc->invalidateNamedNodes();
        doc->namedNodes().rebuild();
        benchmark::DoNotOptimize(doc->namedNodes().nameCount());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    chainCounters(state, names);
}
BENCHMARK(BM_DefNamesRebuild)->Unit(benchmark::kMillisecond);

void BM_DefNamesLookup(benchmark::State& state)
{
    const std::vector<std::wstring> names = exporterNames(kNodes);
    const std::unique_ptr<G3dDoc> doc = namedScene(names);
    qwk::GenElem* scene = doc->getScene();
    G3dBase::findNodeByDef(scene, names.front()); // rebuilds once
    for (auto _ : state) {
        int found = 0;
        for (const std::wstring& name : names)
            found += G3dBase::findNodeByDef(scene, name) != nullptr;
        if (found != kNodes)
            state.SkipWithError("a name was not found");
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    chainCounters(state, names);
}
BENCHMARK(BM_DefNamesLookup)->Unit(benchmark::kMillisecond);

} // namespace
