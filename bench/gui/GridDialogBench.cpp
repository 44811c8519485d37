// The value-grid dialog on a long MFVec3f list (shown, one Insert in the
// middle, OK) and the pixel grid on a 512 x 512 RGBA image (shown, OK).
#include "appframe/CtrlGridMF.h"
#include "base/ItemLists.h"
#include "bench/BenchScale.h"
#include "editui/FdDlgMFGrid.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

const int kPoints = benchSize(100000);
const int kPixelSide = benchSize(51200) / 100; // 512, and 5 in the smoke run

qwk::Point3DList manyPoints()
{
    qwk::Point3DList points;
    // The factors are powers of two, so the coordinates are exact in binary: i = 3 gives (1.5,
    // 0.75, -0.375).
    for (int i = 0; i < kPoints; ++i)
        points.add(qwk::Point3D(i * 0.5, i * 0.25, -i * 0.125));
    return points;
}

// Puts the points into the grid's own list, then refreshes before showing, so the first paint
// already has the rows. The queued events are run before returning, which makes layout and
// painting part of the call.
void showGrid(FdDlgMFGrid& dialog, const qwk::Point3DList& points)
{
    dialog.grid().vec3Values() = points;
    dialog.refreshGrid();
    dialog.show();
    QApplication::processEvents();
}

void BM_GridShown(benchmark::State& state)
{
    const qwk::Point3DList points = manyPoints();
    for (auto _ : state) {
        // Built and destroyed within the pass, so the time covers the dialog's whole life; the
        // points are made beforehand.
        FdDlgMFGrid dialog(L"MFVec3f - point", 29);
        showGrid(dialog, points);
        benchmark::DoNotOptimize(dialog.grid().rowCount());
    }
    state.counters["rows"] = kPoints;
}
BENCHMARK(BM_GridShown)->Unit(benchmark::kMillisecond);

void BM_GridInsertInTheMiddle(benchmark::State& state)
{
    FdDlgMFGrid dialog(L"MFVec3f - point", 29);
    showGrid(dialog, manyPoints());
    auto* insert = dialog.findChild<QPushButton*>(QStringLiteral("5040"));
    for (auto _ : state) {
        // The middle is worked out afresh because inserting changes the row count. The selection
        // is timed together with the click.
        dialog.grid().selectRow(dialog.grid().rowCount() / 2);
        insert->click();
        QApplication::processEvents();
    }
    // The starting length; rows added by the inserts are not counted.
    state.counters["rows"] = kPoints;
}
BENCHMARK(BM_GridInsertInTheMiddle)->Unit(benchmark::kMillisecond);

void BM_GridOk(benchmark::State& state)
{
    const qwk::Point3DList points = manyPoints();
    qwk::Point3DList result;
    // Declared outside the loop so that a finished dialog is destroyed when the next one replaces
    // it, while the clock is stopped.
    std::unique_ptr<FdDlgMFGrid> dialog;
    for (auto _ : state) {
        state.PauseTiming();
        dialog = std::make_unique<FdDlgMFGrid>(L"MFVec3f - point", 29);
        showGrid(*dialog, points);
        // Leaves an edit box open on row 50,000 of 100,000, so accept() has to deal with an
        // unfinished edit.
        dialog->grid().openEditBox(kPoints / 2, 1);
        state.ResumeTiming();
        dialog->accept();
        // Copying the values out is timed along with accept().
        result = dialog->grid().vec3Values();
        benchmark::DoNotOptimize(result.count());
    }
    state.counters["rows"] = kPoints;
}
BENCHMARK(BM_GridOk)->Unit(benchmark::kMillisecond);

// Switches to four values per pixel before filling and refreshing. The values are appended, not
// replaced, so it expects a newly made dialog, which both callers pass.
void showPixels(FdDlgMFGrid& dialog, const std::vector<int32_t>& bytes)
{
    dialog.setPixelMode(4);
    dialog.grid().longValues().addValues(static_cast<int>(bytes.size()), bytes.data());
    dialog.refreshGrid();
    dialog.show();
    QApplication::processEvents();
}

std::vector<int32_t> imageBytes()
{
    // The cast makes the whole product size_t; at side 512 it is 1,048,576 elements, one int32_t
    // per image byte.
    std::vector<int32_t> bytes(size_t(kPixelSide) * kPixelSide * 4);
    // Values run 0 to 255 and repeat: the first pixel gets 0, 1, 2, 3, and pixel 64 starts at 0
    // again.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<int32_t>(i & 0xFF);
    return bytes;
}

void BM_PixelGridShown(benchmark::State& state)
{
    const std::vector<int32_t> bytes = imageBytes();
    for (auto _ : state) {
        FdDlgMFGrid dialog(L"SFImage - Pixels", 13);
        showPixels(dialog, bytes);
        benchmark::DoNotOptimize(dialog.grid().rowCount());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PixelGridShown)->Unit(benchmark::kMillisecond);

void BM_PixelGridOk(benchmark::State& state)
{
    const std::vector<int32_t> bytes = imageBytes();
    // One output byte per grid value, allocated once so that no allocation is timed.
    std::vector<uint8_t> pixels(bytes.size());
    std::unique_ptr<FdDlgMFGrid> dialog;
    for (auto _ : state) {
        state.PauseTiming();
        dialog = std::make_unique<FdDlgMFGrid>(L"SFImage - Pixels", 13);
        showPixels(*dialog, bytes);
        state.ResumeTiming();
        dialog->accept();
        // Runs after accept(), and the buffer size is passed along with the pointer.
        dialog->copyPixelBytes(pixels.data(), static_cast<int64_t>(pixels.size()));
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PixelGridOk)->Unit(benchmark::kMillisecond);

} // namespace
