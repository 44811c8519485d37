// Polygon triangulation of combs: every tooth adds a split or merge vertex
// and a diagonal, so the work must stay O(n log n) in the corners.
#include "base/ItemLists.h"
#include "base/Points.h"
#include "bench/BenchScale.h"
#include "bench/BenchSupport.h"
#include "geometry/Triangulate.h"

#include <benchmark/benchmark.h>

using namespace qwk;

namespace {

// A spine along y with teeth of length 50 along x, listed from the first
// tooth's lower edge. The sweep runs down the spine, so the line crosses a
// few edges at a time; every tooth's inner corners are reflex.
Point3DList comb(int corners)
{
    const int teeth = corners / 4;
    const double length = 50.0;
    Point3DList p;
    p.add(Point3D(0, 0, 0));
    p.add(Point3D(length, 0, 0));
    p.add(Point3D(length, 1, 0));
    for (int k = 1; k < teeth; ++k) {
        p.add(Point3D(1, 2 * k - 1, 0));
        p.add(Point3D(1, 2 * k, 0));
        p.add(Point3D(length, 2 * k, 0));
        p.add(Point3D(length, 2 * k + 1, 0));
    }
    p.add(Point3D(0, 2 * teeth - 1, 0));
    return p;
}

void BM_TriangulateComb(benchmark::State& state)
{
    const int corners = static_cast<int>(state.range(0));
    const Point3DList polygon = comb(corners);
    IntegerList triangles;
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    for (auto _ : state) {
        Triangulate t;
        if (!t.triangulate(polygon, triangles))
            state.SkipWithError("comb not triangulated");
        benchmark::DoNotOptimize(triangles.data());
    }
    state.counters["peak_MiB"] = statusMiB("VmHWM") - before;
    state.counters["triangle_bytes"] = static_cast<double>(triangles.size());
    state.SetItemsProcessed(state.iterations() * corners);
    state.SetComplexityN(corners);
}
BENCHMARK(BM_TriangulateComb)
    ->RangeMultiplier(10)
    ->Range(benchSize(1000) < 8 ? 8 : benchSize(1000), benchSize(100000))
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

} // namespace
