// The walk of one pick: every triangle of a mesh scaled, moved into the view
// and tested against the pick ray.
#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "bench/BenchScale.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndGridSetter.h"
#include "geometry/BgIndTriangleIter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace qwk;

namespace {

// Walks all triangles of a flat grid with BgIndTriangleIter, scales and moves each one and tests
// it against a fixed ray. The mesh, matrix and ray are set up before the loop, so only the walk is
// timed.
void BM_PickWalk(benchmark::State& state)
{
    const int side = int(std::sqrt(double(benchSize(500000))));
    BgGeom g;
    Point3DList points;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            points.add(Point3D(c, 0.0, r));
    BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ, 0, 0);
    v.commit();
    BgIndGridSetter grid(g.triangles(), 0, 0, side, side, false, false);
    grid.buildTriangles();
    grid.commit(BgKind::TRIANGLES);

    Matrix4D m;
    m.setTranslation(Point3D(0.5, -2.0, 0.25));
    // The offsets keep the start away from the exact middle of the grid: a side of 707 gives
    // (353.8, 10, 353.6).
    const Point3D origin(side / 2.0 + 0.3, 10.0, side / 2.0 + 0.1);
    const Point3D direction(0.01, -1.0, 0.02);
    int64_t triangles = 0;
    for (auto _ : state) {
        int hits = 0;
        // Counts triangles over all iterations, so the total goes to SetItemsProcessed without
        // multiplying.
        for (BgIndTriangleIter it(g.triangles()); it.isValid(); it.next(), ++triangles) {
            Triangle3D tri(it.corner0(), it.corner1(), it.corner2());
            tri.scale(1.5);
            tri.transform(m);
            // Summing the results makes each test count, and DoNotOptimize keeps the sum alive.
            hits += tri.hits(origin, direction);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(triangles);
}
BENCHMARK(BM_PickWalk)->Unit(benchmark::kMillisecond);

} // namespace
