// The route editor on a large scope (opening it with both node lists filled
// and sorted; its OK with the duplicate check against many routes), and the
// Routes page refilled after one route was added.
#include "bench/BenchScale.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/AppFactories.h"
#include "editor/frame/CMainFrame.h"
#include "editor/panes/OvInfoPages.h"
#include "editor/scene_dialogs/EditDlgRoute.h"
#include "editor/scene_dialogs/SortedChoices.h"

#include "appframe/WListCtrl.h"
#include "appframe/WnCDocument.h"
#include "base/StringList.h"
#include "base/WideText.h"
#include "docmodel/GenElem.h"
#include "view3d/window/DockBarInfo.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using qwk::GenElem;
using vrml::G3dBase;

const int kNamedNodes = benchSize(100000);
const int kImports = benchSize(1000);
const int kManyRoutes = benchSize(100000);
const int kPageRoutes = benchSize(10000);

// A folder of its own for the Inline's file, removed at the end.
struct TempFolder {
    TempFolder()
    {
        // mkdtemp creates the folder and writes its final name over the X's in place, so the
        // buffer must be writable. On failure path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    // The error_code overload reports a failure through ec instead of throwing, which a destructor
    // must not do.
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

std::wstring numbered(const wchar_t* prefix, int i)
{
    return prefix + std::to_wstring(i);
}

void addNamedNodes(GenElem* scene, int count)
{
    // Even numbers become TimeSensors and odd ones Transforms: N0 is a TimeSensor, N1 a Transform.
    // The benchmarks below pick their route ends by this rule.
    for (int i = 0; i < count; ++i)
        G3dBase::createNode(scene, i % 2 ? L"Transform" : L"TimeSensor")->setDEF(numbered(L"N", i));
}

void BM_RouteEditorOpened(benchmark::State& state)
{
    // Declared first so that it is destroyed last, after the document that refers to the file
    // inside.
    TempFolder folder;
    std::string inner = "#X3D V3.2 utf8\nPROFILE Immersive\n";
    // Each Transform is exported under a second name, T3 as E3. The import loop below must use the
    // same E names and the same count.
    for (int i = 0; i < kImports; ++i)
        inner += "DEF T" + std::to_string(i) + " Transform { }\nEXPORT T" + std::to_string(i) + " AS E" +
                 std::to_string(i) + "\n";
    const std::string innerPath = folder.path + "/inner.x3dv";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(innerPath) << inner;
    vrml::G3dDoc doc(qwk::toWide(folder.path + "/main.x3dv"), nullptr, false);
    GenElem* scene = doc.getScene();
    addNamedNodes(scene, kNamedNodes);
    GenElem* inlineNode = G3dBase::createNode(scene, L"Inline");
    inlineNode->setDEF(L"IN");
    qwk::StringList urls;
    urls.add(qwk::toWide(innerPath));
    G3dBase::setUrls(inlineNode, urls);
    for (int i = 0; i < kImports; ++i)
        G3dBase::addImport(scene, L"IN", numbered(L"E", i), numbered(L"I", i));
    // Kept outside the loop so that the count from the last dialog can be reported as a counter.
    int entries = 0;
    for (auto _ : state) {
        EditDlgRoute dialog(scene);
        dialog.show();
        QApplication::processEvents();
        entries = dialog.findChild<QComboBox*>(QStringLiteral("6351"))->count();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["nodes"] = kNamedNodes;
    state.counters["imports"] = kImports;
    state.counters["entries"] = entries;
}
BENCHMARK(BM_RouteEditorOpened)->Unit(benchmark::kMillisecond);

void BM_RouteEditorOk(benchmark::State& state)
{
    vrml::G3dDoc doc(L"/scenes/routes.x3dv", nullptr, true);
    GenElem* scene = doc.getScene();
    addNamedNodes(scene, 2);
    // Only N0 and N1 exist as nodes; the R and S names belong to none. The node lists therefore
    // stay short while the duplicate check has many routes to go through.
    for (int i = 0; i < kManyRoutes; ++i)
        G3dBase::addRoute(scene, numbered(L"R", i), L"fraction_changed", numbered(L"S", i), L"set_fraction");
    // Leaves the route added by OK as the step that undo takes back.
    doc.clearUndoHistory();
    for (auto _ : state) {
        state.PauseTiming();
        EditDlgRoute dialog(scene);
        auto choose = [&dialog](int id, const std::wstring& text) {
            chooseText(*dialog.findChild<QComboBox*>(QString::number(id)), text);
        };
        // The texts are full list entries, with the type in brackets and a trailing space. Each
        // node is chosen before its field, as the field names are those of a Transform. Both
        // fields are SFVec3f, and no existing route joins N1 to itself, so OK has a new route to
        // add.
        choose(6351, L"N1 [Transform] ");
        choose(6353, L"translation [SFVec3f] ");
        choose(6355, L"N1 [Transform] ");
        choose(6357, L"scale [SFVec3f] ");
        QPushButton* ok = dialog.findChild<QPushButton*>(QStringLiteral("1"));
        state.ResumeTiming();
        ok->click();
        state.PauseTiming();
        // Shows that the click really added a route and was not turned down. The undo then brings
        // the count back to kManyRoutes, so every OK meets the same number.
        if (G3dBase::routeCount(scene) != kManyRoutes + 1)
            state.SkipWithError("the route was not added");
        doc.undo(nullptr);
        state.ResumeTiming();
    }
    state.counters["routes"] = kManyRoutes;
}
BENCHMARK(BM_RouteEditorOk)->Unit(benchmark::kMillisecond);

void BM_RoutesPageRefreshed(benchmark::State& state)
{
    WnCDocument document{createAppDoc};
    CMainFrame frame;
    frame.setActiveDocument(&document);
    auto* doc = static_cast<OvDoc*>(document.appDoc());
    GenElem* scene = doc->document()->getScene();
    addNamedNodes(scene, kNamedNodes);
    // Route i runs from N<i> to N<i+1>, so the last one ends at N<kPageRoutes>; kNamedNodes must
    // be larger for all these names to exist.
    for (int i = 0; i < kPageRoutes; ++i)
        G3dBase::addRoute(scene, numbered(L"N", i), L"fraction_changed", numbered(L"N", i + 1),
                          L"set_fraction");
    doc->document()->clearUndoHistory();
    frame.onToggleEnvironment();
    DockBarInfo* pane = frame.infoPane();
    // Shows the scope and turns to the Routes page before the loop, so that the first iteration is
    // a refill like the later ones.
    pane->showElement(scene);
    pane->tabBar()->setCurrentIndex(OvInfoPages::kRoutesPage);
    for (auto _ : state) {
        state.PauseTiming();
        // N0 and N2 are both TimeSensors, which have these two fields. The change is not undone
        // between iterations.
        G3dBase::addRoute(scene, L"N0", L"isActive", L"N2", L"set_enabled");
        state.ResumeTiming();
        // What the page commands do after a change: the scope shown again.
        pane->showElement(scene);
        state.PauseTiming();
        // Compares with the scene's current count, not with a fixed number, since added routes
        // stay in the scene.
        if (pane->list()->topLevelItemCount() != G3dBase::routeCount(scene))
            state.SkipWithError("the page was not refilled");
        state.ResumeTiming();
    }
    // Detaches the document before the locals go; the frame, declared later, is destroyed first.
    frame.setActiveDocument(nullptr);
    state.counters["nodes"] = kNamedNodes;
    // The number of routes at the start, without those added in the loop.
    state.counters["routes"] = kPageRoutes;
}
BENCHMARK(BM_RoutesPageRefreshed)->Unit(benchmark::kMillisecond);

} // namespace
