// The application view's idle step beside the 3D view's frame tick alone, on
// an unchanged scene of cone shapes in groups of 100 under Transforms 100
// units apart, in a world without a drawing surface and with the tick's sleep
// off. The current handler's step answers false, so the step adds only the
// view's own dispatch to the tick.
#include "../BenchClock.h"
#include "../BenchScale.h"
#include "../RuntimeConeRows.h"

#include "appframe/core/AppModeHandler.h"
#include "appframe/core/AppModeMan.h"
#include "base/Points.h"
#include "base/StringList.h"
#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PField.h"
#include "runtime/PNode.h"
#include "runtime/PWorld.h"
#include "view3d/View3D.h"
#include "view3d/window/App3DView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

// A handler that takes no input and never animates.
class StillHandler : public AppModeHandler {
  public:
    StillHandler() : AppModeHandler(L"Examine") {}
    void release() override { delete this; }
    void activate() override {}
    void attach() override {}
    void detach() override {}
    bool onLButtonDown(const AppModifiers&, int, int) override { return false; }
    bool onLButtonUp(const AppModifiers&, int, int) override { return false; }
    bool onMouseMove(const AppModifiers&, int, int, bool) override { return false; }
    bool onMouseWheel(const AppModifiers&, short, int, int) override { return false; }
    bool onRButtonDown(const AppModifiers&, int, int) override { return false; }
    bool onRButtonUp(const AppModifiers&, int, int) override { return false; }
    bool onLButtonDblClk(const AppModifiers&, int, int) override { return false; }
    bool onRButtonDblClk(const AppModifiers&, int, int) override { return false; }
    bool onChar(unsigned, unsigned) override { return false; }
    bool onKeyDown(unsigned, unsigned) override { return false; }
    bool onKeyUp(unsigned, unsigned) override { return false; }
    void beginInput() override {}
    bool step() override { return false; }
};

// An application view with one still handler and one navigation mode.
class BenchView : public App3DView {
  public:
    BenchView() : App3DView(nullptr, nullptr, nullptr, false) {}
    void installEnvironScopeManFactory(vrml::Locale*) override {}
    void getNavigationModeNames(std::wstring& defaultMode, qwk::StringList& screen,
                                qwk::StringList& internal) override
    {
        defaultMode = L"Examine";
        screen.clear();
        internal.clear();
        screen.add(L"Examine");
        internal.add(L"Examine");
    }
    void getNavigationTypeMap(std::wstring& defaultMode, qwk::StringList& types,
                              qwk::StringList& internal) override
    {
        getNavigationModeNames(defaultMode, types, internal);
    }
    void registerModeHandlers(AppModeMan* manager) override
    {
        addModeHandler(manager, L"Examine", new StillHandler);
    }
    void onFirstDraw() override {}
    bool onTimer() override { return idleStep(); }
    bool onContextMenu(const std::wstring&, int, int) override { return false; }
    void onViewStateChanged() override {}
};

struct IdleWorld {
    BenchClock clock; // first: set before the world is made, reset after it is gone
    explicit IdleWorld(int shapes)
    {
        view->attachWorld(0, nullptr, true, true);
        view->view3d()->setTickSleep(std::chrono::microseconds(0));
        addConeRows(view->locale()->currentWorld()->topScope(), shapes);
        // The first ticks build the render data and frame the scene.
        for (int i = 0; i < 5; ++i) {
            nextFrameTime();
            view->idleStep();
        }
    }
    ~IdleWorld() { view->release(); }
    static void nextFrameTime() { BenchClock::nextFrame(); }

    BenchView* view = new BenchView;
};

void BM_App3DViewIdleStepUnchanged(benchmark::State& state)
{
    IdleWorld world(static_cast<int>(state.range(0)));
    int64_t repaints = 0;
    for (auto _ : state) {
        IdleWorld::nextFrameTime();
        repaints += world.view->idleStep() ? 1 : 0;
    }
    // 0 for a scene that really stays unchanged.
    state.counters["repaints"] = static_cast<double>(repaints);
}

void BM_View3DTickUnchanged(benchmark::State& state)
{
    IdleWorld world(static_cast<int>(state.range(0)));
    vrml::View3D* view3d = world.view->view3d();
    int64_t repaints = 0;
    for (auto _ : state) {
        IdleWorld::nextFrameTime();
        repaints += view3d->tick() ? 1 : 0;
    }
    state.counters["repaints"] = static_cast<double>(repaints);
}

} // namespace

BENCHMARK(BM_App3DViewIdleStepUnchanged)->Arg(benchSize(20000))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_View3DTickUnchanged)->Arg(benchSize(20000))->Unit(benchmark::kMicrosecond);
