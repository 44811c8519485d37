// Loading and saving large XML scene files through the text tree, with the peak memory
// each takes, and the comment removal that runs over every XML text before parsing.
#include "base/AbsDocument.h"
#include "base/WideText.h"
#include "base/XmlFile.h"
#include "base/XmlText.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace qwk;

namespace {

// Sizes of the inputs: small in the sanitizer build that the test run uses, the full size
// in an optimised build.
#ifdef NDEBUG
constexpr int64_t kDocumentMiB = 30;
// The range in BM_StripXmlComments starts at 2^14 and grows by eight, so it lands exactly on this
// limit after three steps: 2^14, 2^17, 2^20, 2^23.
constexpr int64_t kLongestCommentText = 1 << 23;
// Reached from 2^8 in steps of eight: 256, 2048, 16384 and 131072 attributes.
constexpr int64_t kMostAttributes = 1 << 17;
#else
constexpr int64_t kDocumentMiB = 2;
constexpr int64_t kLongestCommentText = 1 << 20;
// Leaves two sizes, 256 and 2048. A smaller limit would leave fewer points for the linear fit.
constexpr int64_t kMostAttributes = 1 << 11;
#endif

// A scene of transformed shapes with long coordinate and index lists, about the given
// number of bytes when written.
void makeScene(AbsDocument& doc, size_t bytes)
{
    AbsElem* scene = doc.newRoot(L"X3D", 0)->addChild(L"Scene", 0);
    uint32_t seed = 2024;
    // Advances the seed and returns it; the fixed start makes the number sequence repeat from run
    // to run.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    size_t written = 0;
    for (int n = 0; written < bytes; ++n) {
        AbsElem* transform = scene->addChild(L"Transform", 0);
        transform->attrs.setValue(L"DEF", L"T" + std::to_wstring(n));
        transform->attrs.setValue(L"translation", L"1.5 -2 30.25");
        AbsElem* shape = transform->addChild(L"Shape", 0);
        shape->addChild(L"Appearance", 0)
            ->addChild(L"Material", 0)
            ->attrs.setValue(L"diffuseColor", L"0.8 0.2 0.1");
        AbsElem* faces = shape->addChild(L"IndexedFaceSet", 0);
        std::wstring points, indexes;
        // Sixty numbers make 20 points, with a comma after each third one. The indexes come in
        // equal fours, "0 0 0 0 -1 1 1 1 1 -1" and so on up to 14, so they stay within the 20
        // points.
        for (int i = 0; i < 60; ++i) {
            // The top ten bits give 0 to 1023, shifted to -512 to 511 before the decimal point.
            points += std::to_wstring(static_cast<int>(next() >> 22) - 512) + L"." +
                      std::to_wstring((next() >> 8) % 1000) + (i % 3 == 2 ? L", " : L" ");
            indexes += std::to_wstring(i / 4) + (i % 4 == 3 ? L" -1 " : L" ");
        }
        faces->attrs.setValue(L"coordIndex", indexes);
        faces->addChild(L"Coordinate", 0)->attrs.setValue(L"point", points);
        // An estimate that decides when to stop: the two long lists by their length, the remaining
        // markup of the shape by a fixed amount. The file's real size is read from disk where it
        // is needed.
        written += 250 + points.size() + indexes.size();
    }
}

// Writes the scene on the first call and keeps the path for later ones. An empty path means that
// saving failed; that result is kept too, so callers must test for it before they use the path.
const std::string& sceneFile()
{
    static const std::string path = [] {
        const std::string p = benchFolder().path + "/scene.x3d";
        AbsDocument doc;
        makeScene(doc, static_cast<size_t>(kDocumentMiB) << 20);
        if (!saveXmlFile(doc, toWide(p), nullptr, L""))
            return std::string();
        return p;
    }();
    return path;
}

// VmHWM is Linux's highest resident size of the process, so the difference is what the loop added
// at its peak. It needs `before` read and resetPeakMemory() called ahead of the loop, or an
// earlier peak, such as that of building the scene, would be reported.
void reportPeak(benchmark::State& state, double before)
{
    state.counters["peak_MiB"] = statusMiB("VmHWM") - before;
}

void BM_LoadXmlFile(benchmark::State& state)
{
    const std::string& path = sceneFile();
    if (path.empty()) {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    // Read only after sceneFile() has returned, so that a scene built on this call is not mistaken
    // for memory used by loading.
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    for (auto _ : state) {
        // Local to the round, so tearing the tree down is timed as well and no two loaded trees
        // exist at once.
        AbsDocument doc;
        if (!loadXmlFile(toWide(path), doc, nullptr))
            state.SkipWithError("cannot load the scene file");
        benchmark::DoNotOptimize(doc.root.get());
    }
    reportPeak(state, before);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadXmlFile)->Unit(benchmark::kMillisecond);

void BM_SaveXmlFile(benchmark::State& state)
{
    const std::string& path = sceneFile();
    // Loaded once, ahead of the memory reading, so the tree belongs to the starting level and the
    // peak shows what saving adds to it.
    AbsDocument doc;
    if (path.empty() || !loadXmlFile(toWide(path), doc, nullptr)) {
        state.SkipWithError("cannot load the scene file");
        return;
    }
    // A file of its own, because scene.x3d is the input of both benchmarks.
    const std::wstring out = toWide(benchFolder().path + "/saved.x3d");
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    for (auto _ : state)
        if (!saveXmlFile(doc, out, nullptr, L""))
            state.SkipWithError("cannot save the scene file");
    reportPeak(state, before);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_SaveXmlFile)->Unit(benchmark::kMillisecond);

// Text with a comment and a CDATA section every few hundred characters.
void BM_StripXmlComments(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    std::wstring text;
    // The block added below has 116 characters, so the text ends at most 115 over `size` and never
    // outgrows this reservation.
    text.reserve(size + 200);
    // The block covers an ordinary comment, an empty one, and a "<!--" inside CDATA, which in XML
    // is plain text and opens no comment.
    while (text.size() < size)
        text += L"<Transform translation='1 2 3'><!-- a comment --><Shape/></Transform>\n"
                L"<Script><![CDATA[ a <!-- b ]]></Script><!---->";
    for (auto _ : state) {
        // stripXmlComments() edits its argument, so each round needs a fresh copy; a second pass
        // over the same string would find the comments gone. Copying is kept out of the time.
        state.PauseTiming();
        std::wstring work = text;
        state.ResumeTiming();
        stripXmlComments(work);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StripXmlComments)
    ->RangeMultiplier(8)
    ->Range(1 << 14, kLongestCommentText)
    ->Complexity(benchmark::oN);

// One tag with very many attributes: reading stays linear in their number.
void BM_LoadManyAttributes(benchmark::State& state)
{
    const int64_t count = state.range(0);
    std::wstring text = L"<X3D><Shape";
    // Builds a0='0' a1='1' and so on. The names must differ, since XML forbids repeating an
    // attribute within a tag.
    for (int64_t i = 0; i < count; ++i)
        text += L" a" + std::to_wstring(i) + L"='" + std::to_wstring(i) + L"'";
    text += L"/></X3D>";
    for (auto _ : state) {
        AbsDocument doc;
        if (!loadXmlText(text, doc, nullptr))
            state.SkipWithError("cannot read the text");
        benchmark::DoNotOptimize(doc.root.get());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_LoadManyAttributes)
    ->RangeMultiplier(8)
    ->Range(1 << 8, kMostAttributes)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
