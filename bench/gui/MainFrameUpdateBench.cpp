// One update pass over every command of the 3D main frame, as its low-rate
// timer runs it, with an alternative view over a small scene as the active view.
#include "../BenchScale.h"

#include "appframe/CommandRegistry.h"
#include "appframe/WnCDocument.h"
#include "appframe/core/AppDoc.h"
#include "editor/frame/AppFactories.h"
#include "view3d/window/App3DView.h"
#include "view3d/window/WnMainFrame3D.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MainFrameUpdatePass(benchmark::State& state)
{
    WnCDocument document([](int, WnCDocument* owner) { return createAppDoc(1, owner); });
    AppDoc* doc = document.appDoc();
    AppView* view = createAppView(2, nullptr, nullptr, nullptr, doc->root(), doc->getErrorHandler());
    doc->setView(view);
    doc->attachWorld(view);
    view->onTimer();
    WnMainFrame3D frame;
    frame.setActiveDocument(&document);
    for (auto _ : state)
        frame.commands().updateAll();
    frame.setActiveDocument(nullptr);
    doc->close();
    document.clearAppDoc();
    view->release();
}
BENCHMARK(BM_MainFrameUpdatePass)->Unit(benchmark::kMicrosecond);

} // namespace
