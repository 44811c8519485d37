// Speed of the byte operations of typed values on large lists: copying and
// comparing a value, and its binary record written and read through a file.
#include "base/BinFile.h"
#include "base/ItemLists.h"
#include "base/WideText.h"
#include "bench/BenchScale.h"
#include "docmodel/GenValue.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace qwk;

namespace {

// Times copying, comparing, writing and reading of typed values that hold a long list. bigValue
// builds the source data from a type code, which each benchmark gets through state.range(0), so
// every operation is measured once on points and once on integers. Building happens before the
// timed loop. The two record benchmarks work on a file inside a ScratchFile folder that lasts as
// long as the benchmark function. Rates are per list item, since the item count is iterations
// times kItems.
constexpr int kItems = benchSize(1000000);

std::unique_ptr<GenValue> bigValue(int code)
{
    auto v = std::make_unique<GenValue>(code);
    if (code == kTypeMFVec3f) {
        Point3DList points;
        // Item 2, for example, is the point (1, -2, 0.002).
        for (int i = 0; i < kItems; ++i)
            points.add(Point3D(i * 0.5, -i, i * 1e-3));
        v->setPoint3DList(points);
    } else {
        LongList ints;
        // The list runs -3, 4, 11 and so on; with a million items it ends at 6999990, well within
        // an int.
        for (int i = 0; i < kItems; ++i)
            ints.add(i * 7 - 3);
        v->setLongList(ints);
    }
    return v;
}

// A folder of its own for the record file, removed at the end.
class ScratchFile {
  public:
    ScratchFile()
    {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string.
        // folder_ is set only when the folder was made, and the destructor takes an empty folder_
        // as nothing to remove.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder_ = pattern;
    }
    ~ScratchFile()
    {
        // With an error_code, remove_all reports a failure instead of throwing, which would end
        // the program if it escaped a destructor.
        std::error_code ec;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ec);
    }
    std::string path() const { return folder_ + "/record.bin"; }

  private:
    std::string folder_;
};

// Into a value whose buffer is already large enough: one block copy.
void BM_Copy(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    const auto source = bigValue(code);
    GenValue target(code);
    // The first copy is made ahead of the loop, so growing the target's buffer is not timed.
    target.assign(*source);
    for (auto _ : state) {
        target.assign(*source);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_Copy)->Arg(kTypeMFVec3f)->Arg(kTypeMFInt32)->Unit(benchmark::kMillisecond);

// Into a new value, as an undo record makes one: one allocation and one copy.
void BM_CopyIntoNewValue(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    const auto source = bigValue(code);
    for (auto _ : state) {
        // The target lives for one iteration, so its construction and destruction are timed along
        // with the copy.
        GenValue target(code);
        target.assign(*source);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_CopyIntoNewValue)->Arg(kTypeMFVec3f)->Arg(kTypeMFInt32)->Unit(benchmark::kMillisecond);

void BM_Equals(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    // Two separately built values with the same content: no difference turns up that could end the
    // comparison early.
    const auto a = bigValue(code);
    const auto b = bigValue(code);
    for (auto _ : state)
        benchmark::DoNotOptimize(a->equals(*b));
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_Equals)->Arg(kTypeMFVec3f)->Arg(kTypeMFInt32)->Unit(benchmark::kMillisecond);

void BM_WriteBinary(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    const auto value = bigValue(code);
    ScratchFile file;
    for (auto _ : state) {
        // Opening and closing the file are part of the measured time, and each iteration writes to
        // the same path again.
        BinOutFile out;
        out.open(toWide(file.path()));
        value->writeBinary(out);
        out.close();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_WriteBinary)->Arg(kTypeMFVec3f)->Arg(kTypeMFInt32)->Unit(benchmark::kMillisecond);

void BM_ReadBinary(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0));
    ScratchFile file;
    {
        // This block destroys the stream before the loop opens the same path for reading.
        BinOutFile out;
        out.open(toWide(file.path()));
        bigValue(code)->writeBinary(out);
    }
    GenValue value(code);
    for (auto _ : state) {
        BinInFile in;
        in.openNarrow(file.path());
        // Each read starts from a default value, not from the list left by the iteration before.
        value.resetToDefault();
        if (!value.readBinary(in))
            state.SkipWithError("record refused");
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ReadBinary)->Arg(kTypeMFVec3f)->Arg(kTypeMFInt32)->Unit(benchmark::kMillisecond);

} // namespace
