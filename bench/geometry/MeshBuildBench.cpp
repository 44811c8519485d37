// Building meshes face by face: nodes commit one index setter per face, so
// the cost per face must stay constant however large the mesh grows.
#include "bench/BenchScale.h"
#include "bench/BenchSupport.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace qwk;

namespace {

double tableMiB(const BgGeom& g)
{
    double bytes = double(g.verts().table().count()) * sizeof(double);
    for (const BgInd* l : {&g.lines(), &g.triangles(), &g.quads()})
        bytes += double(l->table().count()) * sizeof(double) + double(l->indexCount()) * sizeof(int);
    return bytes / (1024.0 * 1024.0);
}

// A strip of vertices along x, alternating in y, each triple a triangle.
void stripVertices(BgGeom& g, int n)
{
    Point3DList points;
    for (int i = 0; i < n; ++i)
        points.add(Point3D(i * 0.5, (i % 2) * 1.0, std::sin(i * 0.01)));
    BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ, AgTable::NORMAL, 0);
    v.commit();
}

// Commits the faces one setter each, with flat normals, on every iteration;
// cornersOf(f, idx) writes face f's corners.
template <class CornersOf>
void commitFaces(benchmark::State& state, BgGeom& g, int faces, int kind, int corners, CornersOf cornersOf)
{
    resetPeakMemory();
    int idx[8];
    for (auto _ : state) {
        g.clearIndices();
        for (int f = 0; f < faces; ++f) {
            cornersOf(f, idx);
            BgIndSetter s(g.triangles(), kind, AgTable::NORMAL, 0);
            s.setIndexArray(corners, idx);
            s.computeFaceNormals();
            s.commit();
        }
    }
    state.SetItemsProcessed(state.iterations() * faces);
    state.SetComplexityN(faces);
    state.counters["tableMiB"] = tableMiB(g);
    state.counters["peakMiB"] = statusMiB("VmHWM");
}

void BM_CommitTrianglePerFace(benchmark::State& state)
{
    const int faces = int(state.range(0));
    BgGeom g;
    stripVertices(g, faces + 2);
    commitFaces(state, g, faces, BgKind::TRIANGLES, 3, [](int f, int* idx) {
        for (int k = 0; k < 3; ++k)
            idx[k] = f + k;
    });
}
BENCHMARK(BM_CommitTrianglePerFace)
    ->RangeMultiplier(2)
    ->Range(benchSize(125000), benchSize(1000000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Vertices in hexagons of six; hexagon f uses the six of group f (wrapping).
void BM_CommitHexagonPolygons(benchmark::State& state)
{
    const int faces = int(state.range(0));
    const int vertices = benchSize(1000000);
    BgGeom g;
    Point3DList points;
    for (int i = 0; i < vertices; ++i) {
        const int group = i / 6;
        const double a = (i % 6) * M_PI / 3.0;
        points.add(Point3D(3.0 * (group % 1000) + std::cos(a), 3.0 * (group / 1000) + std::sin(a), 0.0));
    }
    BgVertsSetter v(g.verts());
    v.setCoords(points, AgTable::XYZ, AgTable::NORMAL, 0);
    v.commit();
    const int groups = vertices / 6;
    commitFaces(state, g, faces, BgKind::POLYGON, 6, [](int f, int* idx) {
        const int base = 6 * (f % groups);
        for (int k = 0; k < 6; ++k)
            idx[k] = base + k;
    });
}
BENCHMARK(BM_CommitHexagonPolygons)
    ->RangeMultiplier(2)
    ->Range(benchSize(125000), benchSize(1000000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
