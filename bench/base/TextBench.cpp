// Speed of the text paths that scene files go through: cutting number lists,
// writing numbers, reading whole text files and the binary reader's small reads.
#include "base/BinFile.h"
#include "base/NumberText.h"
#include "base/TextFile.h"
#include "base/Tokenizers.h"
#include "base/WideText.h"
#include "bench/BenchScale.h"
#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace qwk;

namespace {

// Used by both tokenizer benchmarks. Neither the minus sign nor the decimal point is in it, so
// "-12.375" stays one number.
const std::wstring kSeparators = L", \r\n";

// n numbers as a scene file writes them: reals like "-12.375" or integers,
// separated by blanks and ", " with a line break every eight.
std::wstring numberText(int64_t n, bool reals)
{
    std::string text;
    text.reserve(static_cast<size_t>(n) * 9);
    uint32_t seed = 12345;
    for (int64_t i = 0; i < n; ++i) {
        // The seed is fixed and the unsigned arithmetic wraps at 32 bits, so a given n yields the
        // same text in each run.
        seed = seed * 1664525u + 1013904223u;
        // The top 12 bits give 0 to 4095, which the subtraction moves to -2048 to 2047.
        const int whole = static_cast<int>(seed >> 20) - 2048;
        text += std::to_string(whole);
        if (reals) {
            text += '.';
            // Written without leading zeros, so a remainder of 7 gives ".7"; the fractions thus
            // have one to three digits.
            text += std::to_string((seed >> 4) % 1000);
        }
        // The line break is tested first because position 7 is odd and would otherwise get ", ".
        // Positions 0 to 7 end in blank, comma, blank, comma, blank, comma, blank, line break.
        text += (i % 8 == 7) ? "\n" : (i % 2 ? ", " : " ");
    }
    return toWide(text);
}

// Makes the file on the first call and afterwards returns the existing one without looking at its
// size or kind. The name must therefore tell both, as "text" or "bin" plus the byte count does.
// When the file cannot be opened for writing, the path still comes back and the reader has to
// cope.
std::string benchFile(const std::string& name, size_t bytes, bool textLines)
{
    const std::string path = benchFolder().path + "/" + name;
    if (std::filesystem::exists(path))
        return path;
    std::string content;
    content.reserve(bytes);
    int line = 0;
    // Text grows by whole lines and may end a little over `bytes`; binary content grows by single
    // bytes and ends exactly there.
    while (content.size() < bytes) {
        if (textLines)
            content += (line % 50 == 0) ? "// a comment line\r\n"
                                        : "      point [ 0.125 -1.5 2, 3.25 4 -0.0625, ]\r\n";
        else
            content += static_cast<char>(line * 31);
        // Counts lines in a text file and bytes in a binary one. There byte 9 becomes 9 * 31 =
        // 279, cut to 23; as 31 is odd, 256 different values pass before the pattern repeats.
        ++line;
    }
    // Binary mode keeps the "\r\n" endings and the raw bytes as they are on platforms that
    // translate line ends.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f) {
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    return path;
}

void BM_DoubleTokenizer(benchmark::State& state)
{
    const std::wstring text = numberText(state.range(0), true);
    // One tokenizer serves all rounds, so its construction is not part of the time.
    DoubleTokenizer tok;
    for (auto _ : state) {
        tok.tokenize(text, kSeparators);
        benchmark::DoNotOptimize(tok.values().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
// Where benchSize leaves the limits unchanged, the sizes are 4096, 65536 and 1048576; the time is
// fitted to a straight line over them.
BENCHMARK(BM_DoubleTokenizer)
    ->RangeMultiplier(16)
    ->Range(benchSize(1 << 12), benchSize(1 << 20))
    ->Complexity(benchmark::oN);

void BM_LongTokenizer(benchmark::State& state)
{
    const std::wstring text = numberText(state.range(0), false);
    LongTokenizer tok;
    for (auto _ : state) {
        tok.tokenize(text, kSeparators);
        benchmark::DoNotOptimize(tok.values().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LongTokenizer)
    ->RangeMultiplier(16)
    ->Range(benchSize(1 << 12), benchSize(1 << 20))
    ->Complexity(benchmark::oN);

void BM_DoubleToText(benchmark::State& state)
{
    std::vector<double> values(static_cast<size_t>(state.range(0)));
    // Runs from -185000 at index 0 through zero at index 500000, so both signs and many fractions
    // are converted.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = (static_cast<double>(i) - 500000.0) * 0.37;
    for (auto _ : state)
        for (double v : values)
            benchmark::DoNotOptimize(doubleToText(v));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DoubleToText)->Arg(benchSize(1000000));

void BM_ReadTextFile(benchmark::State& state)
{
    const auto bytes = static_cast<size_t>(state.range(0));
    const std::wstring path = toWide(benchFile("text" + std::to_string(bytes), bytes, true));
    std::wstring out;
    for (auto _ : state) {
        if (!readTextFile(path, out, false))
            state.SkipWithError("cannot read the file");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadTextFile)->Arg(benchSize(20 << 20));

void BM_BinInFileU8(benchmark::State& state)
{
    const auto bytes = static_cast<size_t>(state.range(0));
    // The U16 benchmark builds the same name for the same size, so whichever runs first writes the
    // file for both.
    const std::string path = benchFile("bin" + std::to_string(bytes), bytes, false);
    for (auto _ : state) {
        BinInFile in;
        in.openNarrow(path);
        // Unsigned, so the sum may wrap without harm; it is only there to use the bytes read.
        unsigned sum = 0;
        while (!in.atEnd())
            sum += static_cast<unsigned>(in.readU8());
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BinInFileU8)->Arg(benchSize(4 << 20));

void BM_BinInFileU16(benchmark::State& state)
{
    const auto bytes = static_cast<size_t>(state.range(0));
    const std::string path = benchFile("bin" + std::to_string(bytes), bytes, false);
    for (auto _ : state) {
        // Opened anew in each round because the loop reads to the end; opening and closing are
        // part of the time.
        BinInFile in;
        in.openNarrow(path);
        unsigned sum = 0;
        while (!in.atEnd())
            sum += static_cast<unsigned>(in.readU16());
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BinInFileU16)->Arg(benchSize(4 << 20));

} // namespace
