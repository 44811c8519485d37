// The grids at the sizes the value-grid dialog meets: a million-value list,
// a full image in pixel mode, and a field whose value text is huge.
#include "appframe/CtrlEdit.h"
#include "appframe/CtrlGridMF.h"
#include "appframe/GuiCtrlFields.h"
#include "base/ItemLists.h"
#include "bench/BenchScale.h"
#include "docmodel/GenElem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

// Resident memory in bytes, from the kernel's page counts.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    // Both stay 0 if the file cannot be opened, and the result is then 0.
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    // Pages are counted as 4096 bytes: 100 resident pages give 409,600.
    return static_cast<double>(resident) * 4096.0;
}

// Replaces the grid's values with count numbers in steps of 7: -1000, -993, -986 and so on. It
// does not rebuild the grid; callers do that themselves.
void fillInts(CtrlGridMF& grid, int count)
{
    grid.longValues().clear();
    for (int i = 0; i < count; ++i)
        grid.longValues().add(i * 7 - 1000);
}

void BM_GridMF_RebuildMillionInts(benchmark::State& state)
{
    const int count = benchSize(1000000);
    CtrlGridMF grid(13);
    fillInts(grid, count);
    // Read after the values are stored but before the first rebuild, so the difference leaves out
    // the value list and shows what rebuilding adds.
    const double before = residentBytes();
    for (auto _ : state)
        grid.rebuild();
    state.counters["rows"] = count;
    // Growth of 80,000,000 bytes over 1,000,000 rows would be reported as 80.
    state.counters["resident_bytes_per_row"] = (residentBytes() - before) / count;
}
BENCHMARK(BM_GridMF_RebuildMillionInts)->Unit(benchmark::kMillisecond);

void BM_GridMF_RepaintPageInTheMiddle(benchmark::State& state)
{
    const int count = benchSize(1000000);
    CtrlGridMF grid(13);
    fillInts(grid, count);
    grid.resize(400, 600);
    grid.show();
    grid.rebuild();
    QCoreApplication::processEvents();
    // Scrolls far from both ends, to row 500,000 of 1,000,000; the events run afterwards so that
    // no pending scroll work falls into the first timed repaint.
    grid.setVertScroll(count / 2);
    QCoreApplication::processEvents();
    // repaint() paints at once, where update() would queue and merge requests, so each pass is one
    // full paint. It needs the visible widget set up above.
    for (auto _ : state)
        grid.viewport()->repaint();
}
BENCHMARK(BM_GridMF_RepaintPageInTheMiddle)->Unit(benchmark::kMillisecond);

void BM_GridMF_StoreOneCellWithEnter(benchmark::State& state)
{
    const int count = benchSize(1000000);
    CtrlGridMF grid(13);
    fillInts(grid, count);
    grid.resize(400, 600);
    grid.show();
    grid.rebuild();
    QCoreApplication::processEvents();
    const int row = count / 2;
    grid.setVertScroll(row);
    QCoreApplication::processEvents();
    // Raised in each pass, so the text entered always differs from the one stored in the pass
    // before.
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Opening the editor and typing the text are preparation; the clock runs for the Enter key
        // alone.
        grid.openEditBox(row, 1);
        grid.openEdit()->setText(QString::fromLatin1(std::to_string(++value)));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        state.ResumeTiming();
        // sendEvent() delivers synchronously and takes no ownership, which is why the event can
        // live on the stack.
        QApplication::sendEvent(grid.openEdit(), &enter);
        state.PauseTiming();
        // Destroys objects handed to deleteLater(). The loop never returns to an event loop that
        // would do it, so they would otherwise pile up over the passes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // Guards against timing a key press that stores nothing: after 250 passes the cell must hold
    // 250.
    if (grid.longValues().get(row) != value)
        state.SkipWithError("the value was not stored");
}
BENCHMARK(BM_GridMF_StoreOneCellWithEnter)->Unit(benchmark::kMicrosecond);

void BM_GridMF_RebuildPixelImage(benchmark::State& state)
{
    // 51,200 / 100 gives a side of 512; a scaled-down 512 would give 5.
    const int side = benchSize(512 * 100) / 100;
    CtrlGridMF grid(13);
    // The 4 matches the four values per pixel added below: 512 x 512 x 4 is 1,048,576 values.
    grid.setPixelMode(true, 4);
    for (int i = 0; i < side * side * 4; ++i)
        grid.longValues().add(i & 0xFF);
    // The grid is never shown, so no painting is included.
    for (auto _ : state)
        grid.rebuild();
    state.counters["pixels"] = side * side;
}
BENCHMARK(BM_GridMF_RebuildPixelImage)->Unit(benchmark::kMillisecond);

// One field whose value text is very long.
class HugeFieldGrid : public GuiCtrlFields {
  public:
    std::wstring value;
    // Produces a single row: a name text, a value text and one default-constructed field. The
    // value has to be set before the grid collects its fields.
    void collectFields(GridTextStore& texts, std::vector<vrml::G3dField>& rowFields, qwk::GenElem*) override
    {
        texts.add(L"string");
        texts.add(value);
        rowFields.emplace_back();
    }
    // Apart from the fixed field type, the remaining overrides do nothing or answer false, since
    // the benchmark paints and never edits.
    void getEnumValues(qwk::GenElem*, const std::wstring&, int, qwk::StringList&) override {}
    int getFieldType(int, int) override { return 20; }
    bool afterCellEdit() override { return false; }
    void getCellText(int, int, std::wstring&) override {}
    void editInDialog(int, int) override {}
    void getComboValues(int, int, qwk::StringList&) override {}
    void setFromComboText(int, int, const std::wstring&) override {}
    void setFromEditText(int, int, const std::wstring&) override {}
    bool getCellColor(int, qwk::Color3F&, float&) override { return false; }
    bool getVec2Value(int, qwk::Point2D&) override { return false; }
    bool getVec3Value(int, qwk::Point3D&) override { return false; }
    void setVec2Value(int, const qwk::Point2D&) override {}
    void setVec3Value(int, const qwk::Point3D&) override {}
};

void BM_Fields_PaintHugeValueRow(benchmark::State& state)
{
    HugeFieldGrid grid;
    // Ten million characters at full size, of which a window 320 pixels wide can show very few;
    // the timing tells whether painting cost follows the text length.
    grid.value.assign(static_cast<std::size_t>(benchSize(10000000)), L'x');
    grid.resize(320, 200);
    grid.show();
    qwk::GenElem element;
    grid.setElement(nullptr, vrml::G3dField(), &element);
    QCoreApplication::processEvents();
    for (auto _ : state)
        grid.viewport()->repaint();
}
BENCHMARK(BM_Fields_PaintHugeValueRow)->Unit(benchmark::kMillisecond);

} // namespace
