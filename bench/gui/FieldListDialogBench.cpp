// The field-list dialog on a long string list: showing it filled in, and one
// Delete with the refill of the list box.
#include "bench/BenchScale.h"
#include "editui/FdDlgMFFields.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <string>

namespace {

// Set during static initialisation, before main() runs, so benchSize() cannot rely on anything
// main() prepares.
const int kStrings = benchSize(100000);

qwk::StringList manyStrings()
{
    qwk::StringList list;
    for (int i = 0; i < kStrings; ++i)
        list.add(L"http://example.org/textures/brick_" + std::to_wstring(i) + L".png");
    return list;
}

void BM_FieldListShown(benchmark::State& state)
{
    // The strings are made once, outside the timing; each pass still pays for copying them and for
    // building and destroying the dialog, which goes out of scope inside the loop.
    const qwk::StringList strings = manyStrings();
    for (auto _ : state) {
        FdDlgMFFields dialog(L"MFString - url", FdDlgMFFields::kStringList, FdDlgMFFields::StringEditing());
        dialog.strings() = strings;
        dialog.fillList();
        dialog.show();
        // show() leaves painting to queued events; running them here brings the first paint into
        // the measured time.
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.isVisible());
    }
    state.counters["strings"] = kStrings;
}
BENCHMARK(BM_FieldListShown)->Unit(benchmark::kMillisecond);

void BM_FieldListDelete(benchmark::State& state)
{
    FdDlgMFFields dialog(L"MFString - url", FdDlgMFFields::kStringList, FdDlgMFFields::StringEditing());
    dialog.strings() = manyStrings();
    dialog.fillList();
    dialog.show();
    QApplication::processEvents();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("5031"));
    auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("5038"));
    for (auto _ : state) {
        state.PauseTiming();
        if (dialog.strings().count() < 2)
            dialog.strings() = manyStrings();
        // Selected while the clock is stopped: with 100,000 strings, row 50,000.
        list->setCurrentRow(dialog.strings().count() / 2);
        state.ResumeTiming();
        // click() calls directly connected slots before it returns and does nothing on a disabled
        // button.
        remove->click();
        QApplication::processEvents();
    }
    // The starting length, not what is left after the deletions.
    state.counters["strings"] = kStrings;
}
BENCHMARK(BM_FieldListDelete)->Unit(benchmark::kMillisecond);

} // namespace
