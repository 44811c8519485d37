// Normal generation over large meshes: smooth vertex normals and crease
// smoothing of a free-form triangle list, and a whole elevation-grid build.
#include "bench/BenchScale.h"
#include "bench/BenchSupport.h"
#include "geometry/BgGeom.h"
#include "geometry/BgIndGridSetter.h"
#include "geometry/BgKind.h"
#include "geometry/BgVertsSetter.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace qwk;

namespace {

// A wavy sheet of side × side vertices.
void sheetVertices(BgGeom& g, int side, int vertexFlags)
{
    // Points are added row by row, so the vertex in row r and column c has index r * side + c, the
    // layout the grid setter is given side by side counts for. Heights stay between -3 and 3.
    Point3DList points;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            points.add(Point3D(c, std::sin(c * 0.1) * std::cos(r * 0.07) * 3.0, r));
    BgVertsSetter v(g.verts());
    v.setCoords(points, vertexFlags, AgTable::NORMAL, 0);
    v.commit();
}

// About 1,000,000 triangles over 500,000 shared vertices, with flat normals per corner.
int meshSide()
{
    // The root is cut to a whole number: 500000 gives 707, hence 499849 vertices and 706 * 706 * 2
    // = 996872 triangles.
    return int(std::sqrt(double(benchSize(500000))));
}

// The order matters: vertices are committed first, then the triangles that index them, and the
// flat normals come last because they are computed on the committed triangles.
void flatMesh(BgGeom& g, int side, int vertexFlags)
{
    sheetVertices(g, side, vertexFlags);
    BgIndGridSetter grid(g.triangles(), AgTable::NORMAL, 0, side, side, false, false);
    grid.buildTriangles();
    grid.commit(BgKind::TRIANGLES);
    g.triangles().computeFlatNormals();
}

void BM_VertexNormals(benchmark::State& state)
{
    BgGeom g;
    const int side = meshSide();
    // The vertex table gets a normal column here because smooth normals belong to the shared
    // vertices. The crease benchmark asks for XYZ alone.
    flatMesh(g, side, AgTable::XYZ | AgTable::NORMAL);
    AgTable perIndex;
    // Keeps the flat normals, one set per corner, as the starting state for each iteration.
    perIndex.copyFrom(g.triangles().table());
    resetPeakMemory();
    for (auto _ : state) {
        state.PauseTiming();
        // Restores the table so that each iteration does the same work; the pause keeps this copy
        // out of the timing.
        g.triangles().table().copyFrom(perIndex);
        state.ResumeTiming();
        g.triangles().computeVertexNormals();
    }
    // Three indexes make a triangle, so the rate is in triangles.
    state.SetItemsProcessed(state.iterations() * (g.triangles().indexCount() / 3));
    // The peak of the whole process since the reset, mesh and saved table included, as no baseline
    // is subtracted.
    state.counters["peakMiB"] = statusMiB("VmHWM");
}
BENCHMARK(BM_VertexNormals)->Unit(benchmark::kMillisecond);

void BM_CreaseAngle(benchmark::State& state)
{
    BgGeom g;
    const int side = meshSide();
    flatMesh(g, side, AgTable::XYZ);
    AgTable perIndex;
    perIndex.copyFrom(g.triangles().table());
    resetPeakMemory();
    for (auto _ : state) {
        state.PauseTiming();
        // Crease smoothing has to start from flat normals, not from the result of the previous
        // iteration.
        g.triangles().table().copyFrom(perIndex);
        state.ResumeTiming();
        g.triangles().applyCreaseAngle(0.5);
    }
    state.SetItemsProcessed(state.iterations() * (g.triangles().indexCount() / 3));
    state.counters["peakMiB"] = statusMiB("VmHWM");
}
BENCHMARK(BM_CreaseAngle)->Unit(benchmark::kMillisecond);

// A 1000 × 1000 elevation grid: its triangles, cell normals and crease smoothing.
void BM_GridBuildNormalsCrease(benchmark::State& state)
{
    // A side of 1000 gives 999 * 999 cells and so 1996002 triangles.
    const int side = int(std::sqrt(double(benchSize(1000000))));
    BgGeom g;
    sheetVertices(g, side, AgTable::XYZ);
    resetPeakMemory();
    for (auto _ : state) {
        // Drops the triangles of the previous iteration but keeps the vertices, so the mesh does
        // not grow from one iteration to the next.
        g.clearIndices();
        BgIndGridSetter grid(g.triangles(), AgTable::NORMAL, 0, side, side, false, false);
        grid.buildTriangles();
        // Here normals and smoothing are worked out in the setter, before the commit hands the
        // finished triangles to the mesh.
        grid.computeGridNormals();
        grid.applyCreaseAngle(0.5);
        grid.commit(BgKind::TRIANGLES);
    }
    // The count is that of the last build alone, since each iteration cleared the one before.
    state.SetItemsProcessed(state.iterations() * (g.triangles().indexCount() / 3));
    state.counters["peakMiB"] = statusMiB("VmHWM");
}
BENCHMARK(BM_GridBuildNormalsCrease)->Unit(benchmark::kMillisecond);

} // namespace
