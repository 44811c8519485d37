// Entering and leaving preview mode on a scene of 20 000 shapes, as the
// editor does: the runtime nodes and the heap the preview world still holds
// once the edit world is rebuilt (none), next to what it held while shown.
// The memory figures are resident memory, meaningful in the release build.
#include "../BenchScale.h"
#include "../BenchSupport.h"

#include "bench/world/HeadlessWorld.h"
#include "render/RenderMan.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/NodeContainers.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "runtime/WorldBuild.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dDoc.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

using namespace vrml;

namespace {

// Resident memory: the release build's allocator keeps no heap statistics.
double heapMiB()
{
    return statusMiB("VmRSS");
}

// The runtime nodes reachable from the world's roots.
int liveNodes(PWorld* world)
{
    std::unordered_set<PNode*> seen;
    std::vector<PNode*> todo;
    if (const PNodeList* roots = world->topScope()->rootField()->value().mfNode())
        todo = roots->items();
    while (!todo.empty()) {
        PNode* node = todo.back();
        todo.pop_back();
        if (!node || !seen.insert(node).second)
            continue;
        node->collectRelatedNodes(todo);
    }
    return static_cast<int>(seen.size());
}

std::unique_ptr<G3dDoc> openShapes(int count)
{
    std::ostringstream text;
    text << "#VRML V2.0 utf8\n";
    for (int i = 0; i < count; ++i)
        text << "Transform { translation " << i % 100 << " 0 " << i / 100
             << " children Shape { appearance Appearance { material Material { } } geometry Box { } } }\n";
    const std::string path = benchFolder().path + "/preview" + std::to_string(count) + ".wrl";
    std::ofstream(path, std::ios::binary) << text.str();
    const std::wstring wide(path.begin(), path.end());
    auto doc = std::make_unique<G3dDoc>(wide, nullptr, false);
    doc->loadFile(wide);
    return doc;
}

void BM_EnterAndLeavePreview(benchmark::State& state)
{
    const int count = benchSize(20000);
    auto doc = openShapes(count);
    std::unique_ptr<Locale> locale;
    View3D* view = openHeadlessWorld(locale);
    buildWorldFromDocument(doc.get(), locale.get(), true);
    double previewMiB = 0;
    double heldMiB = 0;
    int previewNodes = 0;
    int heldNodes = 0;
    bool first = true;
    for (auto _ : state) {
        view->getRenderMan()->afterFrame();
        const double editing = heapMiB();
        locale->setPreviewMode(true);
        buildWorldFromDocument(doc.get(), locale.get(), false);
        view->idleStep();
        view->getRenderMan()->afterFrame();
        // Memory once given back stays resident: only the first round shows the growth.
        if (first)
            previewMiB = heapMiB() - editing;
        previewNodes = liveNodes(locale->previewWorld());
        locale->setPreviewMode(false);
        buildWorldFromDocument(doc.get(), locale.get(), true);
        view->getRenderMan()->afterFrame();
        if (first)
            heldMiB = heapMiB() - editing;
        first = false;
        heldNodes = liveNodes(locale->previewWorld());
    }
    state.counters["previewNodes"] = previewNodes;
    state.counters["heldNodesAfterLeaving"] = heldNodes;
    state.counters["previewMiB"] = previewMiB;
    state.counters["heldAfterLeavingMiB"] = heldMiB;
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_EnterAndLeavePreview)->Unit(benchmark::kMillisecond)->Iterations(3);
