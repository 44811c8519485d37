// The view's frame tick in edit mode over N root Transforms each holding a
// Shape with a Box, one of them textured, and 1,000 Viewpoints whose
// descriptions the view compares on every tick. The view has no drawing
// surface, so drawing is left out. A tick with nothing changed must not grow
// with N; the tick after a texture's image arrived refreshes that texture
// alone, where a full rebuild (reported beside it) refreshes every node. A
// navigation frame (a turn, then a tick) grows linearly with N.
#include "../BenchClock.h"
#include "../BenchScale.h"
#include "../BenchSupport.h"

#include "base/Image.h"
#include "base/ImageMan.h"
#include "base/PngWriter.h"
#include "base/StringList.h"

#include "bench/world/HeadlessWorld.h"
#include "render/RenderNode.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "view3d/View3D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

using namespace vrml;

namespace {

constexpr int kViewpoints = 1000;

// A small picture for the textured shape, written once.
std::wstring imageFile()
{
    static const std::string path = [] {
        const std::string file = benchFolder().path + "/red.png";
        qwk::Image image(2, 2, 3);
        qwk::savePng(image, file);
        return file;
    }();
    return std::wstring(path.begin(), path.end());
}

struct TickWorld {
    BenchClock clock; // first: set before the world is made, reset after it is gone
    explicit TickWorld(int shapes)
    {
        view = openHeadlessWorld(locale);
        view->setTickSleep(std::chrono::microseconds(0));
        FullPScope* top = locale->currentWorld()->topScope();
        for (int i = 0; i < shapes; ++i) {
            PNode* transform = top->createNode(L"Transform");
            PNode* shape = transform->getField(L"children")->appendNewNode(L"Shape");
            shape->getField(L"geometry")->createNode(L"Box");
            if (i == 0) {
                PNode* appearance = shape->getField(L"appearance")->createNode(L"Appearance");
                texture = appearance->getField(L"texture")->createNode(L"ImageTexture");
                qwk::StringList url;
                url.add(imageFile());
                texture->getField(L"url")->setStringList(url);
            }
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
        qwk::ImageMan::destroyInstance();
    }
    bool tick()
    {
        BenchClock::nextFrame();
        return view->idleStep();
    }

    std::unique_ptr<Locale> locale;
    View3D* view = nullptr;
    PNode* texture = nullptr;
};

void BM_ViewTickUnchanged(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    TickWorld world(shapes);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.tick());
    state.SetComplexityN(shapes);
}

// What a decoded image leaves for the next tick: the texture that waited for
// it marked changed, and an update asked for.
void BM_ViewTickAfterImage(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    TickWorld world(shapes);
    RenderNode* texture = world.texture->renderNode();
    for (auto _ : state) {
        texture->setChanged(kChangedValues);
        world.view->getRUpdater()->setNeedsUpdate();
        benchmark::DoNotOptimize(world.tick());
    }
    state.SetComplexityN(shapes);
}

// The full rebuild that an image once asked for.
void BM_ViewTickFullRebuild(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    TickWorld world(shapes);
    for (auto _ : state) {
        world.view->requestUpdate();
        benchmark::DoNotOptimize(world.tick());
    }
    state.SetComplexityN(shapes);
}

// A navigation frame: a turn, then the tick that takes up the new view data
// and runs the frame pass.
void BM_ViewNavigationFrame(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    TickWorld world(shapes);
    double amount = 0.01;
    for (auto _ : state) {
        amount = -amount;
        world.view->turnHorizontal(amount);
        benchmark::DoNotOptimize(world.tick());
    }
    state.SetComplexityN(shapes);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {5000, 10000, 20000})
        b->Arg(benchSize(n));
    b->Unit(benchmark::kMicrosecond)->Complexity();
}

} // namespace

BENCHMARK(BM_ViewTickAfterImage)->Apply(sizes);
BENCHMARK(BM_ViewTickFullRebuild)->Apply(sizes);
BENCHMARK(BM_ViewTickUnchanged)->Apply(sizes);
BENCHMARK(BM_ViewNavigationFrame)->Apply(sizes);
