// Rebuilds of a NurbsPatchSurface of a 20 x 20 control net after a field
// change, tessellated with normals and grid texture coordinates. Reports
// surface points per second and the growth of peak resident memory.
#include "../BenchScale.h"
#include "../BenchSupport.h"

#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "geometry/BgVerts.h"
#include "noderuntime/X3DGeometryData.h"
#include "render/RnBGeometry.h"
#include "render/ShapeNodes.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace vrml;

namespace {

// The locale, nodes and shape are made once before the loop, so each timed pass holds just the
// change notice, the rebuild of the render data and the reading of its size.
void BM_NurbsPatchSurfaceRebuild(benchmark::State& state)
{
    const int net = 20;
    const int tessellation = static_cast<int>(state.range(0));
    std::unique_ptr<Locale> locale(createLocale(false, nullptr));
    locale->recreateWorlds();
    RnShape* shape = new RnShape(nullptr, nullptr);
    // No scene node holds this shape, so the function keeps its own reference until the release at
    // the end.
    shape->addRef();
    FullPScope* scope = locale->mainWorld()->topScope();
    PNode* patch = scope->createNode(L"NurbsPatchSurface");
    PNode* coordinates = scope->createNode(L"Coordinate");
    qwk::Point3DList points;
    // The index i runs fastest, so point (i, j) lands at position j * 20 + i of the 400, the row
    // order that uDimension and vDimension describe.
    for (int j = 0; j < net; ++j)
        for (int i = 0; i < net; ++i)
            points.add(qwk::Point3D(i, std::sin(0.7 * i) * std::cos(0.5 * j), j));
    coordinates->getField(L"point")->setVec3List(points);
    patch->getField(L"controlPoint")->value().setSFNode(coordinates, false);
    patch->getField(L"uDimension")->setInt(net);
    patch->getField(L"vDimension")->setInt(net);
    patch->getField(L"uTessellation")->setInt(tessellation);
    patch->getField(L"vTessellation")->setInt(tessellation);

    X3DGeometryData* data = geometryDataOf(patch);
    RenderNode* render = patch->renderNode();
    // The baseline is read once the net exists but before the first tessellation, so the growth
    // includes the first build. Resetting the peak keeps earlier benchmarks in the same process
    // out of it.
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    int vertices = 0;
    for (auto _ : state) {
        // No weight is written here; the notice alone gives the following update a reason to
        // rebuild.
        data->onFieldChanged(render, L"weight");
        data->updateRenderNode(render, shape);
        vertices = static_cast<RnBGeometry*>(render)->geom().verts().rowCount();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["peak_growth_MiB"] = statusMiB("VmHWM") - before;
    state.counters["points"] = vertices;
    state.SetItemsProcessed(state.iterations() * int64_t(vertices));
    // The locale is still alive at this point, as its unique_ptr lets go when the function
    // returns.
    shape->release();
}

} // namespace

// The argument serves both u and v, so the number of surface points grows roughly with its square.
BENCHMARK(BM_NurbsPatchSurfaceRebuild)->Arg(benchSize(100))->Unit(benchmark::kMillisecond);
