// One navigation frame's render update over N root Transforms, each holding a
// Shape with a Box: after a viewer move, and after one Box changed. Both must
// stay linear in N, far under a frame's time at 20k roots.
#include "../BenchScale.h"

#include "base/Points.h"
#include "bench/world/HeadlessWorld.h"
#include "render/RenderNode.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PLayer.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "view3d/G3dUserNav.h"
#include "view3d/View3D.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace vrml;

namespace {

// Only locale is owned here. The boxes, updater and layer are raw pointers obtained from the world
// and its view, and buildWorld must fill them before use.
struct World {
    std::unique_ptr<Locale> locale;
    std::vector<PNode*> boxes;
    RUpdater* updater = nullptr;
    PLayer* layer = nullptr;
};

// Each root is a Transform whose children field gets a Shape, whose geometry field gets a Box.
// Only the boxes are remembered, since they are what the second benchmark edits.
void buildWorld(World& w, int count)
{
    View3D* view = openHeadlessWorld(w.locale);
    w.updater = view->getRUpdater();
    FullPScope* top = w.locale->currentWorld()->topScope();
    w.layer = top->layers().at(0);
    for (int i = 0; i < count; ++i) {
        PNode* transform = top->createNode(L"Transform");
        PNode* shape = transform->getField(L"children")->appendNewNode(L"Shape");
        w.boxes.push_back(shape->getField(L"geometry")->createNode(L"Box"));
    }
    view->requestUpdate();
    // The first build of the render data happens here, outside the timed loops, which then measure
    // updates of a finished tree.
    w.updater->rebuildLayers();
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {2500, 5000, 10000, 20000})
        b->Arg(benchSize(n));
    // Without an argument, Complexity lets the library choose the best-fitting curve, so growth
    // worse than linear shows up by name instead of being forced into a linear fit.
    b->Unit(benchmark::kMicrosecond)->Complexity();
}

// The viewer moves by 0.01 along z before each rebuild, so no frame repeats the previous position.
// No node changes, so the layer changes are not polled here.
void BM_FrameUpdateAfterViewerMove(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World w;
    buildWorld(w, count);
    G3dUserNav* nav = w.layer->g3dUserNav();
    double z = 0.0;
    for (auto _ : state) {
        z += 0.01;
        nav->setPosition(qwk::Point3D(0, 0, z));
        w.updater->rebuildLayers();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameUpdateAfterOneBoxChanged(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    World w;
    buildWorld(w, count);
    size_t next = 0;
    double s = 1.0;
    for (auto _ : state) {
        PNode* box = w.boxes[next];
        // The stride is a prime, so the walk reaches every box before repeating unless the count
        // is a multiple of it. With 2500 boxes the indices run 0, 419, 838, which also keeps
        // successive edits far apart.
        next = (next + 7919) % w.boxes.size();
        // The edge length grows from 1.01 to just above 3 and then drops back to 1, so each frame
        // writes a size different from the one before.
        s = s > 3.0 ? 1.0 : s + 0.01;
        box->getField(L"size")->setVec3(qwk::Point3D(s, s, s));
        // What the field-change hook does for a primitive's field.
        box->renderNode()->setChanged(kChangedValues);
        // The order matters: the field is written, the render node flagged, the changes polled,
        // and only then are the layers rebuilt, so the rebuild belongs to this frame's edit.
        w.updater->pollLayerChanges();
        w.updater->rebuildLayers();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_FrameUpdateAfterViewerMove)->Apply(sizes);
BENCHMARK(BM_FrameUpdateAfterOneBoxChanged)->Apply(sizes);
