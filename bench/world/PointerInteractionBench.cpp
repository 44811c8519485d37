// The view's pointer interaction and one navigation step on large scenes:
// a hover over a TouchSensor on a 1,000,000-triangle terrain (target at most
// 0.5 ms), a drag step of a PlaneSensor routed to its Transform among 20,000
// shapes (at most 1 ms), and one "Walk" step during a forward drag with
// collision and terrain following on (at most 2 ms, O(log n) in the terrain).
// The world clock is held, so the throttled redraw stays off.
#include "../BenchScale.h"
#include "../BenchSupport.h"

#include "appframe/core/AppModifiers.h"
#include "base/PWorldTime.h"
#include "base/Points.h"
#include "bench/world/HeadlessWorld.h"
#include "render/RenderMan.h"
#include "runtime/Locale.h"
#include "runtime/PWorld.h"
#include "runtime/RUpdater.h"
#include "runtime/WorldBuild.h"
#include "view3d/G3dView.h"
#include "view3d/NavModeHandlers.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dDoc.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using namespace vrml;

namespace {

constexpr int kWindow = 500;

qwk::ClockReading heldClock()
{
    return {1000, 0};
}

std::wstring widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

double groundHeight(double x, double z)
{
    return 0.5 * std::sin(x * 0.3) * std::cos(z * 0.2);
}

// A square ElevationGrid of about the given number of triangles, one unit per
// cell from the origin towards +x and +z, under a TouchSensor.
std::string terrainScene(int triangles, int& cells)
{
    cells = std::max(1, static_cast<int>(std::sqrt(triangles / 2.0)));
    const int side = cells + 1;
    std::ostringstream out;
    out.precision(3);
    out << "Group { children [ DEF T TouchSensor { }\n"
        << "Shape { geometry ElevationGrid { xDimension " << side << " zDimension " << side << " height [";
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            out << ' ' << groundHeight(c, r);
    out << " ] } } ] }\n";
    return out.str();
}

// A PlaneSensor on a Box moving its Transform, beside rows of boxes.
std::string dragScene(int shapes)
{
    std::ostringstream out;
    out << "DEF TR Transform { children [ DEF PS PlaneSensor { } Shape { geometry Box { } } ] }\n"
        << "ROUTE PS.translation_changed TO TR.set_translation\n";
    for (int i = 0; i < shapes; ++i)
        out << "Transform { translation " << (i % 200) * 3 - 300 << " " << (i / 200) * 3 - 150
            << " -50 children Shape { geometry Box { } } }\n";
    return out.str();
}

// A world built from the scene text into a view without a surface, running,
// drawn once from the given pose in a 500 x 500 window.
struct ViewedWorld {
    ViewedWorld(const std::string& name, const std::string& text)
    {
        qwk::PWorldTime::setSource(&heldClock);
        const std::string path = benchFolder().path + "/" + name;
        std::ofstream(path, std::ios::binary) << "#VRML V2.0 utf8\n" << text;
        doc = std::make_unique<G3dDoc>(widen(path), nullptr, false);
        doc->loadFile(widen(path));
        view = openHeadlessWorld(locale);
        view->setTickSleep(std::chrono::microseconds(0));
        buildWorldFromDocument(doc.get(), locale.get(), false);
        locale->currentWorld()->running = true;
    }
    ~ViewedWorld()
    {
        locale.reset();
        qwk::PWorldTime::setSource(nullptr);
    }
    void drawFrom(const qwk::Point3D& position, const qwk::Point3D& target)
    {
        view->setUserNavPosition(position);
        view->lookAtPoint(target);
        view->requestUpdate();
        view->getRUpdater()->rebuildLayers();
        view->getRenderMan()->windowWidth = kWindow;
        view->getRenderMan()->windowHeight = kWindow;
        view->getRenderMan()->draw();
    }

    std::unique_ptr<G3dDoc> doc;
    std::unique_ptr<Locale> locale;
    View3D* view = nullptr;
};

void BM_SensorHoverOverTerrain(benchmark::State& state)
{
    int cells = 0;
    ViewedWorld world("terrain.wrl", terrainScene(static_cast<int>(state.range(0)), cells));
    const double middle = cells * 0.5;
    world.drawFrom(qwk::Point3D(middle, 20.0, middle + 20.0), qwk::Point3D(middle, 0.0, middle));
    int count = 0;
    world.view->sensorMove(kWindow / 2, kWindow / 2, count);
    if (count < 1) {
        state.SkipWithError("no sensor under the pointer");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.view->sensorMove(kWindow / 2 + (i & 7), kWindow / 2, count));
        ++i;
    }
    state.SetComplexityN(2 * cells * cells);
    state.SetItemsProcessed(state.iterations());
}

void BM_SensorDragOfAPlaneSensor(benchmark::State& state)
{
    ViewedWorld world("drag.wrl", dragScene(static_cast<int>(state.range(0))));
    world.drawFrom(qwk::Point3D(0, 0, 10), qwk::Point3D(0, 0, 0));
    int count = 0;
    world.view->sensorPress(kWindow / 2, kWindow / 2, count);
    if (!world.view->hasPressedSensors()) {
        state.SkipWithError("the press found no sensor");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.view->sensorDrag(kWindow / 2 + (i % 64), kWindow / 2, count));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_WalkStepDuringAForwardDrag(benchmark::State& state)
{
    int cells = 0;
    ViewedWorld world("walk.wrl", terrainScene(static_cast<int>(state.range(0)), cells));
    const double middle = cells * 0.5;
    const qwk::Point3D start(middle + 0.3, groundHeight(middle + 0.3, middle + 4.0) + 1.6, middle + 4.0);
    world.drawFrom(start, start + qwk::Point3D(0, 0, -10));
    world.view->getViewElem()->setActiveView(true);
    WalkModeHandler walk;
    walk.setView(world.view);
    walk.activate();
    walk.attach();
    const AppModifiers none;
    walk.onLButtonDown(none, kWindow / 2, kWindow / 2);
    // 40 % of the window above the press point: a forward step every time.
    walk.onMouseMove(none, kWindow / 2, kWindow / 2 - kWindow * 2 / 5, true);
    // The first move draws once; the held clock keeps the throttle from drawing again.
    walk.step();
    world.view->setUserNavPosition(start);
    int i = 0;
    for (auto _ : state) {
        // Back to the start every 16 steps, so the walk stays on the terrain.
        if (++i % 16 == 0)
            world.view->setUserNavPosition(start);
        benchmark::DoNotOptimize(walk.step());
    }
    state.SetComplexityN(2 * cells * cells);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_SensorHoverOverTerrain)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(100000))
    ->Arg(benchSize(1000000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_SensorDragOfAPlaneSensor)->Arg(benchSize(20000))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WalkStepDuringAForwardDrag)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(100000))
    ->Arg(benchSize(1000000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oLogN);
