// Speed of the typed values' text forms on the sizes big scenes carry: an
// MFVec3f of a million points and an MFInt32 of a million indexes.
#include "base/ItemLists.h"
#include "base/Points.h"
#include "bench/BenchScale.h"
#include "docmodel/GenValue.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>

using namespace qwk;

namespace {

// Times the conversion of long point and index lists to text and back. pointValue and indexValue
// build repeatable data before the timed loop, and the parsing benchmarks get their input by
// formatting such a value once. Results go through DoNotOptimize so the compiler cannot drop the
// work. Point benchmarks count three items per point, so their rate is per number, while index
// benchmarks count list entries.
constexpr int kItems = benchSize(1000000);

// Coordinates with a few decimals, as modelling tools write them.
std::unique_ptr<GenValue> pointValue(int type)
{
    Point3DList points;
    // Asks for the room up front, counted as points times kItemSize, so that the list need not
    // grow step by step.
    points.setCapacity(kItems * Point3DList::kItemSize, false);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 20 bits give 0 to 1048575, so the result runs from -512 to just under 512 in
        // steps of 1/1024. A shifted value of 524800, for example, gives 0.5.
        return (static_cast<int>(seed >> 12) - 524288) / 1024.0;
    };
    for (int i = 0; i < kItems; ++i)
        points.add(Point3D(next(), next(), next()));
    auto value = std::make_unique<GenValue>(type);
    value->setPoint3DList(points);
    return value;
}

std::unique_ptr<GenValue> indexValue()
{
    LongList indexes;
    // Six indexes and then -1: 0 37 74 111 148 185 -1. The remainder keeps indexes below 250000,
    // and the product stays near 37 million at a million items, within an int.
    for (int i = 0; i < kItems; ++i)
        indexes.add(i % 7 == 6 ? -1 : (i * 37) % 250000);
    auto value = std::make_unique<GenValue>(kTypeMFInt32);
    value->setLongList(indexes);
    return value;
}

void BM_ToStringMFVec3f(benchmark::State& state)
{
    // Registered for both kTypeMFVec3f and kTypeMFVec3d, so the same coordinates are formatted
    // under each type.
    const auto value = pointValue(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(value->toString());
    state.SetItemsProcessed(state.iterations() * kItems * 3);
}
BENCHMARK(BM_ToStringMFVec3f)->Arg(kTypeMFVec3f)->Arg(kTypeMFVec3d)->Unit(benchmark::kMillisecond);

void BM_ToWrappedStringMFVec3f(benchmark::State& state)
{
    const auto value = pointValue(kTypeMFVec3f);
    for (auto _ : state)
        benchmark::DoNotOptimize(value->toWrappedString(L"  ", 100));
    state.SetItemsProcessed(state.iterations() * kItems * 3);
}
BENCHMARK(BM_ToWrappedStringMFVec3f)->Unit(benchmark::kMillisecond);

void BM_FromStringMFVec3f(benchmark::State& state)
{
    // The temporary value is gone after this statement; the loop needs only the text.
    const std::wstring text = pointValue(kTypeMFVec3f)->toString();
    GenValue value(kTypeMFVec3f);
    for (auto _ : state) {
        value.fromString(text);
        // Fetching the list makes the parsed result count as used, and its cost is part of the
        // timing.
        benchmark::DoNotOptimize(value.getPoint3DList());
    }
    state.SetItemsProcessed(state.iterations() * kItems * 3);
    // Counts one byte per character of the text, whatever the width of wchar_t.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FromStringMFVec3f)->Unit(benchmark::kMillisecond);

void BM_ToStringMFInt32(benchmark::State& state)
{
    const auto value = indexValue();
    for (auto _ : state)
        benchmark::DoNotOptimize(value->toString());
    // The -1 separators count as items, as they are formatted like any other entry.
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_ToStringMFInt32)->Unit(benchmark::kMillisecond);

void BM_FromStringMFInt32(benchmark::State& state)
{
    const std::wstring text = indexValue()->toString();
    GenValue value(kTypeMFInt32);
    for (auto _ : state) {
        value.fromString(text);
        benchmark::DoNotOptimize(value.getLongList());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FromStringMFInt32)->Unit(benchmark::kMillisecond);

} // namespace
