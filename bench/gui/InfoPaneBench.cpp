// Speed of the Environment pane: one information page of many rows filled
// through the list wrapper and shown, as a tab change or a refresh does.
#include "appframe/WListCtrl.h"
#include "base/StringList.h"
#include "bench/BenchScale.h"
#include "view3d/window/DockBarInfo.h"
#include "view3d/window/GuiInfoPages.h"
#include "view3d/window/WnMainFrame3DDock.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// One page of rows, two columns each, made once.
class BenchPages : public GuiInfoPages {
  public:
    explicit BenchPages(int rows)
    {
        for (int r = 0; r < rows; ++r) {
            texts.add(L"Node" + std::to_wstring(r));
            texts.add(L"Transform");
        }
    }
    qwk::StringList texts;

    void collectTitles(qwk::GenElem*) override { titles = {L"Named Nodes"}; }
    bool allowsSeveralSelectedRows(int) override { return false; }
    void fillPage(int, WListCtrl& list, bool) override
    {
        list.setColumns(2, {150, 150}, {L"Name", L"Type"}, {true, true});
        list.fillRows(2, texts);
    }
    bool rowClicked(int) override { return false; }
    bool loadContextMenu(QMenu&, int) override { return false; }
    bool pageChanged() override { return false; }
};

class BenchFrame : public WnMainFrame3DDock {
  public:
    explicit BenchFrame(int rows) : rows_(rows) {}

  protected:
    GuiInfoPages* createInfoPane() override { return new BenchPages(rows_); }

  private:
    int rows_;
};

void BM_InfoPageFill(benchmark::State& state)
{
    const int rows = benchSize(static_cast<int>(state.range(0)));
    BenchFrame frame(rows);
    frame.resize(800, 600);
    frame.show();
    frame.onToggleEnvironment();
    DockBarInfo* pane = frame.infoPane();
    for (auto _ : state) {
        pane->showPage(0, true);
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_InfoPageFill)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
