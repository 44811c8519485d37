// Builds of ElevationGrid with smooth vertex normals and with creased face
// normals, and of an Extrusion of a 64-point section along a long spine.
// Each reports triangles per second and the growth of peak resident memory.
#include "../BenchScale.h"
#include "../BenchSupport.h"

#include "base/ItemLists.h"
#include "geometry/BgGeom.h"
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

// Gives a geometry node the two things a build needs: a world to be created in and a shape to be
// updated under. The shape's reference is taken here and released in the destructor before the
// locale is destroyed.
struct GridScene {
    GridScene()
    {
        locale.reset(createLocale(false, nullptr));
        locale->recreateWorlds();
        shape = new RnShape(nullptr, nullptr);
        shape->addRef();
    }
    ~GridScene()
    {
        shape->release();
        locale.reset();
    }
    PNode* make(const wchar_t* type) { return locale->mainWorld()->topScope()->createNode(type); }

    std::unique_ptr<Locale> locale;
    RnShape* shape;
};

// Rebuilds every table of the node each iteration, as after a "height" or
// "spine" change.
void measureBuilds(benchmark::State& state, GridScene& scene, PNode* node, const wchar_t* shapeField)
{
    // The caller must have set all fields by now, since the memory baseline is read next and only
    // growth caused by the builds should count.
    X3DGeometryData* data = geometryDataOf(node);
    RenderNode* render = node->renderNode();
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    int built = 0;
    for (auto _ : state) {
        // The field is only reported as changed and keeps its value, so each iteration builds the
        // same mesh. shapeField must name a field that the node type has, "height" for the grid
        // and "spine" for the sweep.
        data->onFieldChanged(render, shapeField);
        data->updateRenderNode(render, scene.shape);
        built = static_cast<RnBGeometry*>(render)->geom().triangles().indexCount() / 3;
        benchmark::DoNotOptimize(built);
    }
    state.counters["peak_growth_MiB"] = statusMiB("VmHWM") - before;
    state.counters["triangles"] = built;
    // Uses the triangle count of the last build for all iterations, which holds because the input
    // never varies.
    state.SetItemsProcessed(state.iterations() * int64_t(built));
}

// The last two parameters come from the BENCHMARK_CAPTURE lines, so one body serves the smooth and
// the creased variant.
void BM_ElevationGrid(benchmark::State& state, bool normalPerVertex, double creaseAngle)
{
    const int side = static_cast<int>(state.range(0));
    GridScene scene;
    PNode* grid = scene.make(L"ElevationGrid");
    qwk::DoubleList heights;
    // Rows are the outer loop, so the height of column i in row j is at j * side + i, and the list
    // has side * side entries to match the two dimensions set below.
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            heights.add(std::sin(0.05 * i) * std::cos(0.03 * j));
    grid->getField(L"xDimension")->setInt(side);
    grid->getField(L"zDimension")->setInt(side);
    grid->getField(L"height")->setDoubleList(heights);
    grid->getField(L"normalPerVertex")->setBool(normalPerVertex);
    grid->getField(L"creaseAngle")->setDouble(creaseAngle);
    measureBuilds(state, scene, grid, L"height");
    // The size is the number of grid points, not the side, so a linear fit means constant cost per
    // point. Side 1000 counts as 1000000.
    state.SetComplexityN(int64_t(side) * side);
}

void BM_ExtrusionAlongSpine(benchmark::State& state)
{
    const int spinePoints = static_cast<int>(state.range(0));
    GridScene scene;
    PNode* sweep = scene.make(L"Extrusion");
    qwk::Point2DList section;
    // Points on a unit circle, 5.625 degrees apart: k = 16 gives (0, 1). The last is at 354.375
    // degrees, so the first point is not repeated at the end.
    for (int k = 0; k < 64; ++k) {
        const double a = 2 * 3.141592653589793 * k / 64.0;
        section.add(qwk::Point2D(std::cos(a), std::sin(a)));
    }
    qwk::Point3DList spine;
    // The spine climbs by 0.05 per point while x and z sway within 10 units, so it bends along its
    // whole length and no two points coincide.
    for (int j = 0; j < spinePoints; ++j)
        spine.add(qwk::Point3D(std::sin(0.01 * j) * 10, 0.05 * j, std::cos(0.013 * j) * 10));
    sweep->getField(L"crossSection")->setVec2List(section);
    sweep->getField(L"spine")->setVec3List(spine);
    sweep->getField(L"creaseAngle")->setDouble(0.5);
    measureBuilds(state, scene, sweep, L"spine");
}

// Doubling the side quadruples the points, so the fit sees 62500, 250000 and 1000000. It depends
// on the benchmark calling SetComplexityN.
void gridSides(benchmark::internal::Benchmark* b)
{
    for (int n : {250, 500, 1000})
        b->Arg(benchSize(n));
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

} // namespace

// The second argument becomes part of the reported name, and the values after it are passed on as
// normalPerVertex and creaseAngle.
BENCHMARK_CAPTURE(BM_ElevationGrid, SmoothVertexNormals, true, 0.0)->Apply(gridSides);
BENCHMARK_CAPTURE(BM_ElevationGrid, CreasedFaceNormals, false, 0.5)
    ->Arg(benchSize(1000))
    ->Unit(benchmark::kMillisecond);
// The argument is the number of spine points; the section keeps its 64 points. With a single size
// there is no complexity fit.
BENCHMARK(BM_ExtrusionAlongSpine)->Arg(benchSize(1000))->Unit(benchmark::kMillisecond);
