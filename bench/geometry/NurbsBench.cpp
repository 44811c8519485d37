// NURBS sampling rates: the node runtime rebuilds a surface or curve on every
// change of its fields, and a scene may hold many fine patches.
#include "base/ItemLists.h"
#include "bench/BenchScale.h"
#include "geometry/NurbsCurve.h"
#include "geometry/NurbsExtrudeSurface.h"
#include "geometry/NurbsSurface.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace qwk;

namespace {

constexpr int kSurfaceSide = 20;
constexpr int kSurfaceTessellation = benchSize(100);
constexpr int kCurvePoints = benchSize(1000);
constexpr int kSweepSamples = benchSize(100);

Point3DList wavyNet(int side)
{
    Point3DList points;
    for (int b = 0; b < side; ++b)
        for (int a = 0; a < side; ++a)
            points.add(Point3D(a, b, std::sin(0.7 * a) * std::cos(0.4 * b)));
    return points;
}

DoubleList rampWeights(int count)
{
    DoubleList weights;
    for (int i = 0; i < count; ++i)
        weights.add(1.0 + 0.5 * std::sin(0.3 * i));
    return weights;
}

// A 20 x 20 net of order 4 sampled on a 101 x 101 grid with normals.
void BM_NurbsSurfaceGrid(benchmark::State& state)
{
    const NurbsSurface surface(wavyNet(kSurfaceSide), rampWeights(kSurfaceSide * kSurfaceSide), nullptr, 4,
                               kSurfaceSide, false, nullptr, 4, kSurfaceSide, false);
    int64_t points = 0;
    for (auto _ : state) {
        Point3DList grid, normals;
        int uCount = 0, vCount = 0;
        surface.tessellate(grid, normals, uCount, vCount, kSurfaceTessellation, kSurfaceTessellation);
        points += grid.count();
        benchmark::DoNotOptimize(normals.data());
    }
    state.SetItemsProcessed(points);
}
BENCHMARK(BM_NurbsSurfaceGrid)->Unit(benchmark::kMillisecond);

// A curve of 1000 control points at tessellation 0 (2001 samples), by order:
// the cost per sample must grow polynomially with the order.
void BM_NurbsCurveByOrder(benchmark::State& state)
{
    const int order = static_cast<int>(state.range(0));
    Point3DList controls;
    for (int i = 0; i < kCurvePoints; ++i)
        controls.add(Point3D(i, std::sin(0.1 * i), std::cos(0.05 * i)));
    const NurbsCurve curve(controls, rampWeights(kCurvePoints), nullptr, order, false);
    int64_t samples = 0;
    for (auto _ : state) {
        Point3DList points, tangents;
        curve.tessellateWithTangents(points, tangents, 0);
        samples += points.count();
        benchmark::DoNotOptimize(tangents.data());
    }
    state.SetItemsProcessed(samples);
    state.SetComplexityN(order);
}
BENCHMARK(BM_NurbsCurveByOrder)->DenseRange(2, 16)->Complexity()->Unit(benchmark::kMicrosecond);

// A swept surface of 100 x 100 samples: a curved cross-section along a curved trajectory.
void BM_NurbsSweptSurface(benchmark::State& state)
{
    Point2DList section, path;
    for (int i = 0; i < 10; ++i) {
        section.add(Point2D(std::cos(0.6 * i), std::sin(0.6 * i)));
        path.add(Point2D(i, std::sin(0.5 * i)));
    }
    NurbsExtrudeSurface surface;
    surface.crossSection().setCurve2D(section, DoubleList(), nullptr, 3, false);
    surface.trajectory().setCurve2D(path, DoubleList(), nullptr, 4, false);
    int64_t points = 0;
    for (auto _ : state) {
        Point3DList grid, normals;
        int uCount = 0, vCount = 0;
        surface.tessellate(grid, normals, uCount, vCount, kSweepSamples - 1, kSweepSamples - 1);
        points += grid.count();
        benchmark::DoNotOptimize(normals.data());
    }
    state.SetItemsProcessed(points);
}
BENCHMARK(BM_NurbsSweptSurface)->Unit(benchmark::kMillisecond);

} // namespace
