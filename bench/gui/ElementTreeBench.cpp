// Speed of the element tree and of the command registry: rebuilding a large
// tree (with and without open subtrees to restore), selecting its last
// element, and one update pass over a frame's worth of commands.
#include "appframe/CommandRegistry.h"
#include "appframe/GuiTreeCtrl.h"
#include "appframe/GuiTreeItem.h"
#include "bench/BenchScale.h"
#include "docmodel/GenElem.h"

#include <QAction>
#include <QCoreApplication>
#include <QString>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using qwk::GenElem;
using qwk::GenSubBase;

// A tree of n elements, ten children to an element: the first ten are the
// top level, the children of element k are 10k + 10 to 10k + 19.
class BenchTree : public GuiTreeCtrl {
  public:
    explicit BenchTree(int n) : GuiTreeCtrl(0, -1)
    {
        for (int i = 0; i < n; ++i)
            elements.push_back(std::make_unique<GenElem>());
        for (int i = 0; i < n; ++i)
            index.emplace(elements[static_cast<size_t>(i)].get(), i);
    }

    std::vector<std::unique_ptr<GenElem>> elements;
    std::unordered_map<GenElem*, int> index;
    GenElem root;
    GenSubBase field{GenSubBase::kAttribute};

    size_t count() const { return elements.size(); }
    void destroy() override {}
    void getItemLabel(std::wstring& text, GenElem*, GenSubBase*) override { text = L"Transform"; }
    int getItemImage(GenElem*) override { return 0; }
    void getChildren(GenElem* element, std::vector<GenSubBase*>& fields,
                     std::vector<GenElem*>& children) override
    {
        const size_t first = static_cast<size_t>(index[element]) * 10 + 10;
        for (size_t i = first; i < first + 10 && i < count(); ++i) {
            fields.push_back(&field);
            children.push_back(elements[i].get());
        }
    }
    int getRootCount(GenElem*) override { return static_cast<int>(std::min<size_t>(10, count())); }
    GenElem* getRoot(GenElem*, int i) override { return elements[static_cast<size_t>(i)].get(); }
    void onRightButtonDown(unsigned, int, int) override {}
    GenSubBase* getChildField(GenElem*, int) override { return nullptr; }
};

void BM_TreeRebuild(benchmark::State& state)
{
    BenchTree tree(benchSize(static_cast<int>(state.range(0))));
    tree.resize(300, 600);
    tree.show();
    for (auto _ : state) {
        tree.rebuild(&tree.root);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.count()));
    state.SetComplexityN(static_cast<int64_t>(tree.count()));
}
BENCHMARK(BM_TreeRebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Every element with children is open before each rebuild: a tenth of the tree.
void BM_TreeRebuildRestoringOpenItems(benchmark::State& state)
{
    BenchTree tree(benchSize(static_cast<int>(state.range(0))) * 10);
    tree.resize(300, 600);
    tree.show();
    tree.rebuild(&tree.root);
    tree.expandAll();
    int64_t open = 0;
    for (const auto& item : tree.items())
        open += !item->children.empty() && tree.isExpanded(tree.indexOf(item.get())) ? 1 : 0;
    for (auto _ : state) {
        tree.rebuild(&tree.root);
        QCoreApplication::processEvents();
    }
    state.counters["open"] = static_cast<double>(open);
    state.SetItemsProcessed(state.iterations() * open);
    state.SetComplexityN(open);
}
BENCHMARK(BM_TreeRebuildRestoringOpenItems)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_TreeSelectLastElement(benchmark::State& state)
{
    BenchTree tree(benchSize(100000));
    tree.resize(300, 600);
    tree.show();
    tree.rebuild(&tree.root);
    GenElem* last = tree.elements.back().get();
    for (auto _ : state) {
        tree.selectElement(nullptr, last);
        benchmark::DoNotOptimize(tree.selectedElement());
    }
}
BENCHMARK(BM_TreeSelectLastElement)->Unit(benchmark::kMicrosecond);

// A frame's worth of commands (the 3D frame has about 120), each rule
// enabling and checking its command.
void BM_CommandUpdatePass(benchmark::State& state)
{
    CommandRegistry commands;
    bool on = false;
    for (int i = 0; i < 120; ++i) {
        commands.add(
            5500 + i, QStringLiteral("Command %1").arg(i), [] {},
            [&on, i](CommandUpdate& update) {
                update.setEnabled(on || i % 2 == 0);
                update.setChecked(on && i % 3 == 0);
            });
    }
    for (auto _ : state) {
        on = !on;
        commands.updateAll();
    }
}
BENCHMARK(BM_CommandUpdatePass)->Unit(benchmark::kMicrosecond);

} // namespace
