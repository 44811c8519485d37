// The frame pass over a scene built in memory: the first pass that makes
// every record, a pass with nothing changed, and one after a Transform moved.
#include "../BenchScale.h"
#include "../BenchSupport.h"
#include "FramePassScene.h"

#include "render/RenderMan.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

using namespace vrml;
using namespace framepassbench;

namespace {

// Shared by the grouped and the flat variant. Each iteration builds a new scene while the timer is
// paused, since only the first draw of a scene has to make its records.
void firstPass(benchmark::State& state, bool flat)
{
    const int shapes = static_cast<int>(state.range(0));
    double peakMiB = 0.0;
    double bytesPerShape = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(shapes, flat);
        // The mark is reset once the scene stands, so the peak read after the draw belongs to this
        // pass and not to an earlier iteration. It still includes the memory the scene itself
        // occupies.
        resetPeakMemory();
        // Heap bytes in use: freed memory the records reuse would hide
        // them from the resident size.
        const double before = static_cast<double>(mallinfo2().uordblks);
        state.ResumeTiming();
        scene->man->draw();
        state.PauseTiming();
        // Both figures are read while the scene is still alive, because freeing it would take the
        // records out of the heap count. Each iteration overwrites them, so the counters report
        // the last one.
        peakMiB = statusMiB("VmHWM");
        // Heap growth during the draw, spread over the shapes: 40000000 bytes more with 20000
        // shapes would be reported as 2000.
        bytesPerShape = (static_cast<double>(mallinfo2().uordblks) - before) / shapes;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["peakMiB"] = peakMiB;
    state.counters["bytesPerShapeRecord"] = bytesPerShape;
    state.SetComplexityN(shapes);
    state.SetItemsProcessed(state.iterations() * shapes);
}

void BM_FirstPass(benchmark::State& state)
{
    firstPass(state, false);
}

// The untimed draw makes the records first, so the loop measures a pass that finds nothing to
// renew.
void BM_UnchangedPass(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    Scene scene(shapes, false);
    scene.man->draw();
    for (auto _ : state)
        scene.man->draw();
    state.SetItemsProcessed(state.iterations() * shapes);
}

// Needs the grouped scene, because a flat one leaves transforms empty and front() would have no
// element.
void BM_PassAfterOneTransformMoved(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    Scene scene(shapes, false);
    scene.man->draw();
    double x = 0.0;
    for (auto _ : state) {
        // The first Transform was built at x = 0 and moves to 1, 2, 3 and so on, so its matrix
        // differs in each frame. The other Transforms stay put.
        placeAt(scene.transforms.front(), x += 1.0);
        scene.man->draw();
    }
    state.SetItemsProcessed(state.iterations() * shapes);
}

void BM_FlatFirstPass(benchmark::State& state)
{
    firstPass(state, true);
}

// The same measurement as the grouped unchanged pass, but with all shapes directly under one
// Group. It also sets the complexity size, as it is registered for a linear fit.
void BM_FlatUnchangedPass(benchmark::State& state)
{
    const int shapes = static_cast<int>(state.range(0));
    Scene scene(shapes, true);
    scene.man->draw();
    for (auto _ : state)
        scene.man->draw();
    state.SetComplexityN(shapes);
    state.SetItemsProcessed(state.iterations() * shapes);
}

} // namespace

// One size only, so no fit is requested and the complexity size set in firstPass has no effect
// here.
BENCHMARK(BM_FirstPass)->Arg(benchSize(20000))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnchangedPass)->Arg(benchSize(20000))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassAfterOneTransformMoved)->Arg(benchSize(20000))->Unit(benchmark::kMillisecond);
// The fit compares times across sizes, which is why this variant runs at three of them.
BENCHMARK(BM_FlatFirstPass)
    ->Arg(benchSize(5000))
    ->Arg(benchSize(10000))
    ->Arg(benchSize(20000))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_FlatUnchangedPass)
    ->Arg(benchSize(5000))
    ->Arg(benchSize(10000))
    ->Arg(benchSize(20000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
