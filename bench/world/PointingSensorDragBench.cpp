// One drag step of a PlaneSensor, a CylinderSensor and a SphereSensor through
// PNode::pointerSensorMove, each sensor active and every output sent. The
// target is at least a million steps a second.
#include "../BenchScale.h"

#include "base/Matrix4D.h"
#include "base/Points.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace vrml;

namespace {

// Creates one sensor of the given type in a running world, presses it once before the clock
// starts, then times nothing but moves. The press has to come first, because the loop relies on
// the active state it leaves and checks nothing itself. Press and moves share the same toLocal
// transform.
void BM_PointingSensorDragStep(benchmark::State& state, const wchar_t* type)
{
    std::unique_ptr<Locale> locale(createLocale(false, nullptr));
    locale->recreateWorlds();
    PWorld* world = locale->mainWorld();
    world->running = true;
    PNode* sensor = world->topScope()->createNode(type);
    qwk::Matrix4D toLocal;
    toLocal.setIdentity();
    toLocal.setTranslation(qwk::Point3D(0.1, -0.2, 0.3));
    sensor->pointerSensorEvent(0.0, true, true, qwk::Point3D(0.6, 0.2, 0.5), qwk::Point3D(), qwk::Point3D(),
                               toLocal);
    // Without this check a press that failed would go unnoticed and the loop would time moves of
    // an idle sensor.
    if (!sensor->getField(L"isActive")->value().getBool()) {
        state.SkipWithError("the press did not activate the sensor");
        return;
    }
    double time = 0.0;
    double x = 0.0;
    for (auto _ : state) {
        time += 0.001;
        // Each step gives a new x: it climbs by 0.001 and returns to -0.5 once past 0.5, about a
        // thousand steps a sweep.
        x = x > 0.5 ? -0.5 : x + 0.001;
        sensor->pointerSensorMove(time, true, qwk::Point3D(x, 0.3, 5.0), qwk::Point3D(x, 0.25, -5.0),
                                  toLocal);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_PointingSensorDragStep, PlaneSensor, L"PlaneSensor");
BENCHMARK_CAPTURE(BM_PointingSensorDragStep, CylinderSensor, L"CylinderSensor");
BENCHMARK_CAPTURE(BM_PointingSensorDragStep, SphereSensor, L"SphereSensor");

} // namespace
