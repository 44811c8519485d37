// The profile dialog over a 100,000-node scene: opened (checklist filled,
// lists built, shown), and one Add or Remove with its missing-node list redrawn.
#include "base/ItemLists.h"
#include "base/StringList.h"
#include "bench/BenchScale.h"
#include "docmodel/GenElem.h"
#include "editor/scene_dialogs/FileDlgProfile.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/X3DNodeChecklist.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const int kNodes = benchSize(100000);

// Interchange nodes mixed with nodes of components that Interchange leaves out.
std::unique_ptr<vrml::G3dDoc> largeScene()
{
    auto doc = std::make_unique<vrml::G3dDoc>(L"/bench/", nullptr, false);
    qwk::GenElem* scene = doc->getScene();
    const wchar_t* types[] = {L"Transform",  L"Group",       L"Shape",     L"GeoLocation", L"Sound",
                              L"NurbsCurve", L"TouchSensor", L"Billboard", L"Text",        L"Collision"};
    qwk::GenElem* parent = scene;
    for (int i = 0; i < kNodes; ++i) {
        // Groups of a hundred under one Transform, so that the tree has depth.
        if (i % 100 == 0)
            parent = scene->addChild(0, L"Transform", scene->childCount(), L"", L"", L"", L"");
        else
            parent->addChild(0, types[i % 10], parent->childCount(), L"", L"", L"", L"");
    }
    return doc;
}

void BM_ProfileDialogOpened(benchmark::State& state)
{
    const auto doc = largeScene();
    const qwk::StringList names;
    const qwk::LongList levels;
    for (auto _ : state) {
        vrml::X3DNodeChecklist checklist;
        doc->fillChecklist(checklist);
        FileDlgProfile dialog(L"Interchange", names, levels, checklist, doc->versionNumber());
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.findChild<QListWidget*>(QStringLiteral("6531"))->count());
    }
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_ProfileDialogOpened)->Unit(benchmark::kMillisecond);

// One iteration is two actions: Add of the first offer, Remove of it.
void BM_ProfileAddThenRemove(benchmark::State& state)
{
    const auto doc = largeScene();
    vrml::X3DNodeChecklist checklist;
    doc->fillChecklist(checklist);
    FileDlgProfile dialog(L"Interchange", qwk::StringList(), qwk::LongList(), checklist,
                          doc->versionNumber());
    dialog.show();
    QApplication::processEvents();
    auto* available = dialog.findChild<QListWidget*>(QStringLiteral("6522"));
    auto* selected = dialog.findChild<QListWidget*>(QStringLiteral("6521"));
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("6529"));
    auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("6530"));
    for (auto _ : state) {
        available->item(0)->setSelected(true);
        add->click();
        selected->item(0)->setSelected(true);
        remove->click();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(2 * state.iterations());
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_ProfileAddThenRemove)->Unit(benchmark::kMillisecond);

} // namespace
