// Primitive rebuild rates: the renderer rebuilds a primitive's bundle on every
// change, so a scene of thousands of spheres pays this many times over.
#include "base/Points.h"
#include "geometry/BgGeom.h"
#include "geometry/PrimitiveBuilders.h"

#include <benchmark/benchmark.h>

using namespace qwk;

namespace {

constexpr int kSegments = 32;

void BM_BuildSphere(benchmark::State& state)
{
    BgGeom geom;
    for (auto _ : state) {
        buildSphere(geom, 1.0, kSegments, 1);
        benchmark::DoNotOptimize(geom.triangles().indexCount());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildSphere);

void BM_BuildCylinder(benchmark::State& state)
{
    BgGeom geom;
    for (auto _ : state) {
        buildCylinder(geom, 2.0, 1.0, true, true, true, kSegments, 1);
        benchmark::DoNotOptimize(geom.triangles().indexCount());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildCylinder);

void BM_BuildBox(benchmark::State& state)
{
    BgGeom geom;
    for (auto _ : state) {
        buildBox(geom, Point3D(1, 2, 3), 1);
        benchmark::DoNotOptimize(geom.triangles().indexCount());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildBox);

} // namespace
