// Mapping view points into a node's frame: sensors and picking build a new
// path matrix per node and query it, so every call pays for its inversions.
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "base/Rotation3D.h"
#include "bench/BenchScale.h"
#include "geometry/PathMatrix.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace qwk;

namespace {

constexpr int kCalls = benchSize(100000);

void BM_ViewToLocalNewPathEachCall(benchmark::State& state)
{
    std::vector<Matrix4D> paths(kCalls);
    for (int i = 0; i < kCalls; ++i) {
        Matrix4D& m = paths[static_cast<size_t>(i)];
        m.setIdentity();
        m.translate(Point3D(i % 17, -(i % 5), 3.0));
        m.rotate(Rotation3D(Point3D(1, i % 3, 2), 0.01 * (i % 300)));
        m.scale(Point3D(1.0 + (i % 7), 2.0, 0.5));
    }
    Matrix4D userNav;
    userNav.setIdentity();
    userNav.rotate(Rotation3D(Point3D(0, 1, 0), 0.3));
    userNav.translate(Point3D(0, -1.6, -10));
    for (auto _ : state) {
        for (const Matrix4D& path : paths) {
            UserNavPathMatrix pm(userNav, path);
            Point3D p = pm.viewToLocal(Point3D(0, 0, 0));
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
    state.counters["bytes_per_object"] = sizeof(UserNavPathMatrix);
}
BENCHMARK(BM_ViewToLocalNewPathEachCall)->Unit(benchmark::kMillisecond);

} // namespace
