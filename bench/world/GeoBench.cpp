// Builds of a geodetic GeoElevationGrid: the grid points alone (conversions
// per second), and the whole grid with its vertex normals after a "height"
// change. Each reports the growth of peak resident memory.
#include "../BenchScale.h"
#include "../BenchSupport.h"

#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
#include "noderuntime/GeoElevationGridData.h"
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

// A side × side geodetic grid of 0.001° steps near 30° N with rolling heights.
struct GeoGridScene {
    // The worlds must exist before mainWorld() is asked for its scope. The shape stands alone,
    // without a node or render manager, and serves as the parent handed to the geometry update.
    explicit GeoGridScene(int side)
    {
        locale.reset(createLocale(false, nullptr));
        locale->recreateWorlds();
        shape = new RnShape(nullptr, nullptr);
        // Holds a reference for the lifetime of the scene. The destructor gives it back before the
        // locale goes.
        shape->addRef();
        grid = locale->mainWorld()->topScope()->createNode(L"GeoElevationGrid");
        // Heights are stored row by row, so the value for row r and column c is at r * side + c:
        // with side 1000, row 2 and column 5 give index 2005. The dimensions set below must match
        // this count.
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                heights.add(100.0 * std::sin(0.05 * c) * std::cos(0.03 * r));
        // The origin is latitude 30, longitude -100 and height 0. With 1000 points a side at 0.001
        // degrees, the grid spans 0.999 degrees each way.
        grid->getField(L"geoGridOrigin")->setVec3(qwk::Point3D(30.0, -100.0, 0.0));
        grid->getField(L"xDimension")->setInt(side);
        grid->getField(L"zDimension")->setInt(side);
        grid->getField(L"xSpacing")->setDouble(0.001);
        grid->getField(L"zSpacing")->setDouble(0.001);
        grid->getField(L"height")->setDoubleList(heights);
    }
    ~GeoGridScene()
    {
        shape->release();
        locale.reset();
    }
    // The cast is unchecked and holds only because grid is created as a GeoElevationGrid.
    GeoElevationGridData* data() const { return static_cast<GeoElevationGridData*>(grid->getPrivData()); }

    std::unique_ptr<Locale> locale;
    RnShape* shape;
    PNode* grid = nullptr;
    qwk::DoubleList heights;
};

// Calls the point builder directly, so neither normals nor triangles enter the time. The spacings
// passed must repeat those set on the node if both benchmarks are to cover the same grid.
void BM_GeoGridConversions(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    GeoGridScene scene(side);
    qwk::Point3DList points;
    // The baseline is read after the scene is built, so the reported growth leaves out the world
    // and the height list. The peak mark is reset next, to drop any higher peak from before.
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    for (auto _ : state) {
        scene.data()->buildGridPoints(points, side, side, &scene.heights, 0.001, 0.001);
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["peak_growth_MiB"] = statusMiB("VmHWM") - before;
    // This counter kind multiplies the value by the iterations and divides by the time: 1000000
    // points in 10 iterations over 2 seconds give 5000000 per second.
    state.counters["conversions_per_s"] =
        benchmark::Counter(double(side) * side, benchmark::Counter::kIsIterationInvariantRate);
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}

// Goes through the node's own update path, so points, triangles and normals are all part of the
// time.
void BM_GeoElevationGridWithNormals(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    GeoGridScene scene(side);
    scene.grid->getField(L"normalPerVertex")->setBool(true);
    RenderNode* render = scene.grid->renderNode();
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    int triangles = 0;
    for (auto _ : state) {
        // The heights do not really change. Reporting them as changed before each update is what
        // makes every iteration stand for a rebuild after an edit.
        scene.data()->onFieldChanged(render, L"height");
        scene.data()->updateRenderNode(render, scene.shape);
        // Three indices make one triangle. The cast relies on the grid's render node being an
        // RnBGeometry.
        triangles = static_cast<RnBGeometry*>(render)->geom().triangles().indexCount() / 3;
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["peak_growth_MiB"] = statusMiB("VmHWM") - before;
    state.counters["triangles"] = triangles;
    state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}

} // namespace

BENCHMARK(BM_GeoGridConversions)->Arg(benchSize(1000))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeoElevationGridWithNormals)->Arg(benchSize(1000))->Unit(benchmark::kMillisecond);
