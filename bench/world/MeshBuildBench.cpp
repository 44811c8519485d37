// The mesh builds of the geometry runtime data: IndexedFaceSet from
// triangles, quads and hexagons (with and without crease smoothing), a triangle
// strip set, and the rebuild of an animated mesh after a "point" change. Each
// reports output triangles per second, the bytes the bundle holds and the
// growth of peak resident memory.
#include "../BenchScale.h"
#include "../BenchSupport.h"

#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "noderuntime/X3DGeometryData.h"
#include "render/RnBGeometry.h"
#include "render/ShapeNodes.h"
#include "runtime/FieldValue.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

using namespace vrml;

namespace {

enum class Faces { Triangles, Quads, Hexagons, Strips };

// A world whose top scope holds the nodes, and a shape to update under.
struct MeshScene {
    MeshScene()
    {
        locale.reset(createLocale(false, nullptr));
        locale->recreateWorlds();
        shape = new RnShape(nullptr, nullptr);
        shape->addRef();
    }
    ~MeshScene()
    {
        shape->release();
        locale.reset();
    }
    PNode* make(const wchar_t* type) { return locale->mainWorld()->topScope()->createNode(type); }

    std::unique_ptr<Locale> locale;
    RnShape* shape;
};

// A grid of columns x rows cells over (columns + 1) x (rows + 1) points.
qwk::Point3DList gridPoints(int columns, int rows, double lift)
{
    qwk::Point3DList points((columns + 1) * (rows + 1));
    int k = 0;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            points.set(k++, qwk::Point3D(c, r, lift * std::sin(0.1 * c + 0.07 * r)));
    return points;
}

// The index list of a grid: two triangles, one quad or half a hexagon per
// cell, or one strip per row.
qwk::LongList gridIndex(Faces faces, int columns, int rows)
{
    qwk::LongList index;
    auto at = [&](int c, int r) { return r * (columns + 1) + c; };
    auto face = [&](std::initializer_list<int> corners) {
        for (int v : corners)
            index.add(v);
        index.add(-1);
    };
    for (int r = 0; r < rows; ++r) {
        if (faces == Faces::Strips) {
            for (int c = 0; c <= columns; ++c) {
                index.add(at(c, r));
                index.add(at(c, r + 1));
            }
            index.add(-1);
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            switch (faces) {
            case Faces::Triangles:
                face({at(c, r), at(c + 1, r), at(c + 1, r + 1)});
                face({at(c, r), at(c + 1, r + 1), at(c, r + 1)});
                break;
            case Faces::Quads:
                face({at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)});
                break;
            case Faces::Hexagons:
                if (c % 2 == 0 && c + 1 < columns)
                    face({at(c, r), at(c + 1, r), at(c + 2, r), at(c + 2, r + 1), at(c + 1, r + 1),
                          at(c, r + 1)});
                break;
            case Faces::Strips:
                break;
            }
        }
    }
    return index;
}

// A mesh node over a Coordinate, its fields set through the typed setters.
PNode* makeMesh(MeshScene& scene, const wchar_t* type, Faces faces, int columns, int rows, double creaseAngle)
{
    PNode* mesh = scene.make(type);
    PNode* coordinate = scene.make(L"Coordinate");
    coordinate->getField(L"point")->setVec3List(gridPoints(columns, rows, 1.0));
    PField* coord = mesh->getField(L"coord");
    coord->value().setSFNode(coordinate, false);
    mesh->getField(faces == Faces::Strips ? L"index" : L"coordIndex")
        ->setIntList(gridIndex(faces, columns, rows));
    if (PField* crease = mesh->getField(L"creaseAngle"))
        crease->setDouble(creaseAngle);
    return mesh;
}

double bundleBytes(qwk::BgGeom& geom)
{
    auto table = [](const qwk::AgTable& t) { return double(t.rowCount()) * t.rowWidth() * sizeof(double); };
    double bytes = table(geom.verts().table());
    for (qwk::BgInd* list : {&geom.lines(), &geom.triangles(), &geom.quads()})
        bytes += double(list->indexCount()) * sizeof(int32_t) + table(list->table());
    return bytes;
}

void runBuild(benchmark::State& state, const wchar_t* type, Faces faces, double creaseAngle)
{
    const int triangles = static_cast<int>(state.range(0));
    // Two triangles per cell on a grid twice as wide as high.
    const int rows = std::max(1, static_cast<int>(std::sqrt(triangles / 4.0)));
    const int columns = std::max(2, triangles / (2 * rows));
    MeshScene scene;
    PNode* mesh = makeMesh(scene, type, faces, columns, rows, creaseAngle);
    X3DGeometryData* data = geometryDataOf(mesh);
    RenderNode* render = mesh->renderNode();
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    int built = 0;
    for (auto _ : state) {
        data->updateRenderNode(render, scene.shape);
        built = static_cast<RnBGeometry*>(render)->geom().triangles().indexCount() / 3;
        benchmark::DoNotOptimize(built);
    }
    state.counters["peak_growth_MiB"] = statusMiB("VmHWM") - before;
    state.counters["bundle_MiB"] = bundleBytes(static_cast<RnBGeometry*>(render)->geom()) / (1024.0 * 1024.0);
    state.counters["triangles"] = built;
    state.SetItemsProcessed(state.iterations() * int64_t(built));
    state.SetComplexityN(built);
}

// One animated frame: the points change, the next update rebuilds the mesh.
void BM_FaceSetRebuildAfterPointChange(benchmark::State& state)
{
    const int side = static_cast<int>(std::sqrt(double(state.range(0)))) - 1;
    MeshScene scene;
    PNode* mesh = makeMesh(scene, L"IndexedFaceSet", Faces::Triangles, side, side, 0.0);
    X3DGeometryData* data = geometryDataOf(mesh);
    RenderNode* render = mesh->renderNode();
    PField* point = FieldValue::getSFNode(mesh->getField(L"coord")->value())->getField(L"point");
    const qwk::Point3DList frames[2] = {gridPoints(side, side, 1.0), gridPoints(side, side, 2.0)};
    int frame = 0;
    for (auto _ : state) {
        point->setVec3List(frames[frame ^= 1]);
        data->onFieldChanged(render, L"coord");
        data->updateRenderNode(render, scene.shape);
    }
    state.counters["vertices"] = (side + 1) * (side + 1);
    state.SetItemsProcessed(state.iterations() *
                            int64_t(static_cast<RnBGeometry*>(render)->geom().triangles().indexCount() / 3));
}

void triangleSizes(benchmark::internal::Benchmark* b)
{
    for (int n : {125000, 250000, 500000, 1000000})
        b->Arg(benchSize(n));
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void oneMillion(benchmark::internal::Benchmark* b)
{
    b->Arg(benchSize(1000000))->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK_CAPTURE(runBuild, FaceSetOfTriangles, L"IndexedFaceSet", Faces::Triangles, 0.0)
    ->Apply(triangleSizes);
BENCHMARK_CAPTURE(runBuild, FaceSetOfQuads, L"IndexedFaceSet", Faces::Quads, 0.0)->Apply(oneMillion);
BENCHMARK_CAPTURE(runBuild, FaceSetOfHexagons, L"IndexedFaceSet", Faces::Hexagons, 0.0)->Apply(oneMillion);
BENCHMARK_CAPTURE(runBuild, FaceSetOfTrianglesCreased, L"IndexedFaceSet", Faces::Triangles, 0.5)
    ->Apply(oneMillion);
BENCHMARK_CAPTURE(runBuild, FaceSetOfQuadsCreased, L"IndexedFaceSet", Faces::Quads, 0.5)->Apply(oneMillion);
BENCHMARK_CAPTURE(runBuild, FaceSetOfHexagonsCreased, L"IndexedFaceSet", Faces::Hexagons, 0.5)
    ->Apply(oneMillion);
BENCHMARK_CAPTURE(runBuild, TriangleStripSet, L"IndexedTriangleStripSet", Faces::Strips, 0.0)
    ->Apply(oneMillion);
BENCHMARK(BM_FaceSetRebuildAfterPointChange)->Arg(benchSize(50000))->Unit(benchmark::kMillisecond);
