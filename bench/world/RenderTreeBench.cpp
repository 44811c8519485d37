// Releasing a whole render-node tree and emptying the dump after the frame:
// what closing a large scene costs. The time must grow linearly with the tree.
#include "../BenchScale.h"

#include "render/GroupingNodes.h"
#include "render/RenderMan.h"
#include "render/ShapeNodes.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace vrml;

namespace {

// A tree of about `count` nodes: groups of eight transforms, each holding
// shapes, built breadth first under one root.
RenderNode* buildTree(RenderMan& man, int count)
{
    auto* root = new RnGroup(nullptr, &man);
    root->addRef();
    std::vector<RnGrouping*> open{root};
    int made = 1;
    for (size_t next = 0; made < count; ++next) {
        RnGrouping* parent = open[next % open.size()];
        for (int i = 0; i < 8 && made < count; ++i, ++made) {
            if (made % 3 == 0) {
                auto* shape = new RnShape(nullptr, &man);
                parent->children.append(shape);
            } else {
                auto* group = new RnTransform(nullptr, &man);
                parent->children.append(group);
                open.push_back(group);
            }
        }
    }
    return root;
}

void BM_ReleaseTreeAndEmptyDump(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    RenderMan man;
    for (auto _ : state) {
        state.PauseTiming();
        RenderNode* root = buildTree(man, count);
        state.ResumeTiming();
        root->release();
        man.dump().deleteQueued();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_ReleaseTreeAndEmptyDump)
    ->Arg(benchSize(25000))
    ->Arg(benchSize(50000))
    ->Arg(benchSize(75000))
    ->Arg(benchSize(100000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
