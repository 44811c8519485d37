// Speed of the node dialogs' run pattern on a large Shape: the copy-in, OK's
// copy-back as one undo step, and that step's Undo and Redo, each of which
// should grow linearly with the size of the node's subtree.
#include "bench/BenchScale.h"
#include "docmodel/GenAttr.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "editui/DlgNd.h"
#include "editui/NodeCopyBack.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using qwk::GenElem;
using vrml::G3dBase;

// A dialog with nothing to show: only its copy is used.
class BenchDlg : public DlgNd {
  public:
    BenchDlg() : DlgNd(2, nullptr, nullptr, L"Bench", 1) { makeCopy(102); }
    void buildDialog() override {}
};

// A scene whose Shape holds an IndexedFaceSet of n points and 4n indices.
struct LargeShape {
    explicit LargeShape(int n)
    {
        shape = G3dBase::createNode(doc.getScene(), L"Shape");
        GenElem* faces = G3dBase::createNodeInField(shape, L"geometry", L"IndexedFaceSet");
        GenElem* coord = G3dBase::createNodeInField(faces, L"coord", L"Coordinate");
        std::wstring points;
        std::wstring indices;
        points.reserve(static_cast<size_t>(n) * 12);
        indices.reserve(static_cast<size_t>(n) * 16);
        for (int i = 0; i < n; ++i) {
            points += std::to_wstring(i % 100) + L" " + std::to_wstring(i / 100 % 100) + L" " +
                      std::to_wstring(i / 10000) + L",";
            indices += std::to_wstring(i) + L" " + std::to_wstring((i + 1) % n) + L" " +
                       std::to_wstring((i + 2) % n) + L" -1 ";
        }
        coord->obtainAttr(L"point")->setValueFromText(points);
        faces->obtainAttr(L"coordIndex")->setValueFromText(indices);
        doc.clearUndoHistory();
        point = coord;
    }
    vrml::G3dDoc doc{L"/bench/large.x3dv", nullptr, true};
    GenElem* shape = nullptr;
    GenElem* point = nullptr;
};

void BM_NodeDialogCopyIn(benchmark::State& state)
{
    LargeShape scene(static_cast<int>(state.range(0)));
    BenchDlg dialog;
    for (auto _ : state)
        dialog.copyIn(scene.shape);
    state.SetComplexityN(state.range(0));
}

// Finds the copy's Coordinate; its first point is changed before each OK.
GenElem* coordOf(GenElem* shape)
{
    GenElem* faces = G3dBase::findField(shape, L"geometry").getNode();
    return G3dBase::findField(faces, L"coord").getNode();
}

void BM_NodeDialogCopyBack(benchmark::State& state)
{
    LargeShape scene(static_cast<int>(state.range(0)));
    BenchDlg dialog;
    dialog.copyIn(scene.shape);
    qwk::GenAttr* points = coordOf(dialog.copy())->obtainAttr(L"point");
    const std::wstring text = points->value().toString();
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A different first point each time, so that every OK writes the list.
        points->setValueFromText(std::to_wstring(++k) + text.substr(text.find(L' ')));
        state.ResumeTiming();
        benchmark::DoNotOptimize(copyBackAsOneStep(scene.shape, dialog.copy()));
    }
    state.SetComplexityN(state.range(0));
}

void BM_NodeDialogUndoRedo(benchmark::State& state)
{
    LargeShape scene(static_cast<int>(state.range(0)));
    BenchDlg dialog;
    dialog.copyIn(scene.shape);
    qwk::GenAttr* points = coordOf(dialog.copy())->obtainAttr(L"point");
    const std::wstring text = points->value().toString();
    points->setValueFromText(L"7" + text.substr(text.find(L' ')));
    copyBackAsOneStep(scene.shape, dialog.copy());
    const bool redo = state.range(1) != 0;
    for (auto _ : state) {
        if (redo) {
            state.PauseTiming();
            scene.doc.undo(nullptr);
            state.ResumeTiming();
            benchmark::DoNotOptimize(scene.doc.redo(nullptr));
        } else {
            benchmark::DoNotOptimize(scene.doc.undo(nullptr));
            state.PauseTiming();
            scene.doc.redo(nullptr);
            state.ResumeTiming();
        }
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_NodeDialogCopyIn)
    ->RangeMultiplier(10)
    ->Range(benchSize(10000), benchSize(1000000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_NodeDialogCopyBack)
    ->RangeMultiplier(10)
    ->Range(benchSize(10000), benchSize(1000000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// The second argument: 0 times the Undo, 1 the Redo.
BENCHMARK(BM_NodeDialogUndoRedo)
    ->ArgsProduct({{benchSize(10000), benchSize(100000), benchSize(1000000)}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
