// One frame's evaluation of N ProximitySensors and N VisibilitySensors as the
// render pass makes it, the viewer moving each frame so that positions and
// entries change; and the collection of a Group's distinct child nodes.
#include "../BenchScale.h"

#include "base/BoundingBox.h"
#include "base/Matrix4D.h"
#include "base/Points.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <vector>

using namespace vrml;

namespace {

// The three vectors run in parallel: index i names one ProximitySensor, one VisibilitySensor and
// the path matrix that both share. The node pointers are raw and come from the world held by
// locale.
struct SensorWorld {
    std::unique_ptr<Locale> locale;
    std::vector<PNode*> proximity;
    std::vector<PNode*> visibility;
    std::vector<qwk::Matrix4D> paths;
};

// Fills an empty SensorWorld. The worlds are created before the top scope is asked for, and the
// world is set running only after the last sensor is in place.
void buildSensors(SensorWorld& w, int count)
{
    w.locale.reset(createLocale(false, nullptr));
    w.locale->recreateWorlds();
    FullPScope* top = w.locale->currentWorld()->topScope();
    for (int i = 0; i < count; ++i) {
        // The pairs hold pointers to the vectors, so push_back reaches w itself although each pair
        // is copied into the loop variable.
        for (auto [type, list] :
             {std::pair{L"ProximitySensor", &w.proximity}, {L"VisibilitySensor", &w.visibility}}) {
            PNode* sensor = top->createNode(type);
            sensor->createPrivData(sensor->typeId(), nullptr);
            qwk::Point3D size{4, 4, 4};
            sensor->getField(L"size")->setVec3(size);
            list->push_back(sensor);
        }
        // Sensors in a row along x, two units apart.
        qwk::Matrix4D path;
        // The boxes are 4 wide but only 2 apart, so neighbours overlap: sensor i covers x from 2i
        // - 2 to 2i + 2, and a viewer at x = 5 is inside sensors 2 and 3.
        path.setTranslation({2.0 * i, 0, 0});
        w.paths.push_back(path);
    }
    w.locale->currentWorld()->running = true;
}

// Calls the two update methods directly, without a render pass around them, so the time is that of
// the sensor evaluation and the small matrix set-up.
void BM_EnvironmentSensorFrame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    SensorWorld w;
    buildSensors(w, count);
    qwk::ViewBox volume;
    volume.set(std::numbers::pi / 4, 1.0, 0.1, 1000.0);
    double x = 0.0;
    for (auto _ : state) {
        // The viewer walks along the row, entering and leaving boxes.
        x = x > 2.0 * count ? 0.0 : x + 0.7;
        // The matrix leads from the world to the viewer, hence the negative sign: a viewer at x =
        // 5 shifts the world by -5. Once x has passed the end of the row at 2 * count, the walk
        // starts again at 0.
        qwk::Matrix4D userNav;
        userNav.setTranslation({-x, 0, 0});
        for (int i = 0; i < count; ++i) {
            w.proximity[i]->proximitySensorUpdate(userNav, w.paths[i]);
            w.visibility[i]->visibilitySensorUpdate(volume, userNav, w.paths[i]);
        }
    }
    state.SetComplexityN(count);
    // Each index evaluates two sensors, so the item rate counts both, while the complexity above
    // is fitted to the number of pairs.
    state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(BM_EnvironmentSensorFrame)
    ->Arg(benchSize(250))
    ->Arg(benchSize(500))
    ->Arg(benchSize(1000))
    ->Arg(benchSize(2000))
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// The group and its children are made once before the loop. Each child is a newly appended node,
// so the collection meets no duplicates here.
void BM_CollectChildNodes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<Locale> locale(createLocale(false, nullptr));
    locale->recreateWorlds();
    FullPScope* top = locale->currentWorld()->topScope();
    PNode* group = top->createNode(L"Group");
    PField* children = group->getField(L"children");
    for (int i = 0; i < count; ++i)
        children->appendNewNode(L"Group");
    std::vector<PNode*> out;
    for (auto _ : state) {
        // Clearing empties the vector but keeps its capacity, so later iterations need not pay
        // again for its growth.
        out.clear();
        group->collectChildNodes(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CollectChildNodes)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(25000))
    ->Arg(benchSize(50000))
    ->Arg(benchSize(100000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
