// The node-type picker with every page and 20 prototypes (the first one of
// the run draws the pictures), and the named-node chooser and Named Nodes
// list on 50,000 named nodes: each built, filled and shown.
#include "bench/BenchScale.h"
#include "editor/field_values/EditDlgSelNamedNode.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editor/scene_dialogs/EditDlgNamedNodes.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <string>

namespace {

using vrml::G3dBase;

const int kNamedNodes = benchSize(50000);

struct PrototypeScene {
    PrototypeScene()
    {
        for (int i = 0; i < 20; ++i)
            G3dBase::addProtoDeclare(doc.getScene(), L"Proto" + std::to_wstring(i));
    }
    vrml::G3dDoc doc{L"/bench/", nullptr, false};
};

void showPicker(qwk::GenElem* root)
{
    FdDlgSelNodeType dialog(fillBookWithAllPages(root), root, L"", L"", true, true);
    dialog.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(dialog.isVisible());
}

// Registered first, so that it meets no picture made before it.
void BM_NodeTypePickerFirstShown(benchmark::State& state)
{
    PrototypeScene scene;
    for (auto _ : state)
        showPicker(scene.doc.getScene());
}
BENCHMARK(BM_NodeTypePickerFirstShown)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NodeTypePickerShown(benchmark::State& state)
{
    PrototypeScene scene;
    for (auto _ : state)
        showPicker(scene.doc.getScene());
}
BENCHMARK(BM_NodeTypePickerShown)->Unit(benchmark::kMillisecond);

// Transforms named "Node0", "Node1", ... at the root.
struct NamedScene {
    NamedScene()
    {
        qwk::GenElem* scene = doc.getScene();
        for (int i = 0; i < kNamedNodes; ++i)
            G3dBase::createNode(scene, L"Transform")->setDEF(L"Node" + std::to_wstring(i));
        doc.invalidateNamedNodes();
    }
    vrml::G3dDoc doc{L"/bench/", nullptr, false};
};

void BM_NamedNodeChooserShown(benchmark::State& state)
{
    NamedScene scene;
    for (auto _ : state) {
        EditDlgSelNamedNode dialog(namedNodeCandidates(scene.doc.getScene(), L"Group", L"children"));
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.isVisible());
    }
    state.counters["nodes"] = kNamedNodes;
}
BENCHMARK(BM_NamedNodeChooserShown)->Unit(benchmark::kMillisecond);

void BM_NamedNodesDialogShown(benchmark::State& state)
{
    NamedScene scene;
    for (auto _ : state) {
        EditDlgNamedNodes dialog(scene.doc.getScene());
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.isVisible());
    }
    state.counters["nodes"] = kNamedNodes;
}
BENCHMARK(BM_NamedNodesDialogShown)->Unit(benchmark::kMillisecond);

} // namespace
