// Large scenes in every encoding: node-heavy, array-heavy and mixed scenes of
// 100 MB of classic text, made at run time and saved once as XML and binary.
// For each shape and encoding: the read (file to complete document) and the
// save (document to file) in MB/s of that encoding's file, the peak resident
// memory of the read against the file, and the time to close the document.
// Times are the thread's processor time.
// A last benchmark reads node-heavy scenes of 10,000 to 1,000,000 nodes for
// the growth of the read, the save and the close with the node count, and
// one with many DEF names for the growth of the name tables.
#include "base/WideText.h"
#include "bench/BenchScale.h"
#include "bench/BenchSupport.h"
#include "bench/scene/LargeScenes.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/IGFileMan.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ctime>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

using largescenes::Shape;

namespace {

const size_t kSceneBytes = static_cast<size_t>(benchSize(100)) * 1000 * 1000;

enum class Encoding { Classic, Xml, Binary };

int codeOf(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Classic:
        return 32;
    case Encoding::Xml:
        return 302;
    case Encoding::Binary:
        break;
    }
    return 100;
}

const char* extensionOf(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Classic:
        return ".x3dv";
    case Encoding::Xml:
        return ".x3d";
    case Encoding::Binary:
        break;
    }
    return ".ov3d";
}

const char* nameOf(Shape shape)
{
    switch (shape) {
    case Shape::NodeHeavy:
        return "nodes";
    case Shape::ArrayHeavy:
        return "arrays";
    case Shape::Mixed:
        break;
    }
    return "mixed";
}

// Processor time of this thread: the machine may be shared, and the work is
// on one core.
double cpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// mimalloc's call that hands its free pages back to the system, when the
// program allocates through it.
extern "C" void mi_collect(bool force) __attribute__((weak));

// Gives freed heap pages back, so that the resident set counts live memory
// only and a read's peak is not hidden in pages an earlier one left free.
double residentMiBTrimmed()
{
    if (mi_collect)
        mi_collect(true);
    malloc_trim(0);
    return statusMiB("VmRSS");
}

int64_t fileSize(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

// The three files of one shape, made on first use: the generated classic
// text, and the XML and binary saves of the document read from it.
struct SceneFiles {
    std::string paths[3];
    int64_t nodes = 0;
    bool ok = false;

    const std::string& path(Encoding encoding) const { return paths[static_cast<int>(encoding)]; }
};

const SceneFiles& sceneFiles(Shape shape)
{
    static std::map<Shape, SceneFiles> made;
    auto found = made.find(shape);
    if (found != made.end())
        return found->second;
    SceneFiles& files = made[shape];
    if (benchFolder().path.empty())
        return files;
    const std::string stem = benchFolder().path + "/" + nameOf(shape);
    for (Encoding encoding : {Encoding::Classic, Encoding::Xml, Encoding::Binary})
        files.paths[static_cast<int>(encoding)] = stem + extensionOf(encoding);
    {
        const largescenes::SceneText scene = largescenes::sceneOfShape(shape, kSceneBytes);
        files.nodes = scene.nodes;
        std::ofstream out(files.path(Encoding::Classic), std::ios::binary);
        out.write(scene.text.data(), static_cast<std::streamsize>(scene.text.size()));
        if (!out)
            return files;
    }
    vrml::G3dDoc doc(L"", nullptr, false);
    files.ok = doc.readFile(qwk::toWide(files.path(Encoding::Classic)), 32, nullptr) &&
               doc.saveDocument(qwk::toWide(files.path(Encoding::Xml)), 302, nullptr) &&
               doc.saveDocument(qwk::toWide(files.path(Encoding::Binary)), 100, nullptr);
    return files;
}

// How a benchmark takes a file in: read straight into a document, or opened
// as the editor opens it, through the file manager into a document with an
// undo history.
enum class Taking { Read, Open };

// The read or open, with the close of each document timed apart.
void takeScene(benchmark::State& state, Shape shape, Encoding encoding, Taking taking)
{
    const SceneFiles& files = sceneFiles(shape);
    if (!files.ok) {
        state.SkipWithError("the generated scene could not be made");
        return;
    }
    const std::wstring path = qwk::toWide(files.path(encoding));
    const int64_t bytes = fileSize(files.path(encoding));
    double readSeconds = 0;
    double closeSeconds = 0;
    double peakMiB = 0;
    for (auto _ : state) {
        // Each read's own peak: from the resident set just before it, with
        // what the earlier reads, saves and closes freed given back.
        state.PauseTiming();
        const double baseline = residentMiBTrimmed();
        resetPeakMemory();
        state.ResumeTiming();
        const auto start = cpuNow();
        auto doc = std::make_unique<vrml::G3dDoc>(L"", nullptr, taking == Taking::Open);
        const bool taken =
            taking == Taking::Open ? doc->loadFile(path) : doc->readFile(path, codeOf(encoding), nullptr);
        if (!taken) {
            state.SkipWithError("the reader refused the generated scene");
            return;
        }
        readSeconds += (cpuNow() - start);
        state.PauseTiming();
        peakMiB = std::max(peakMiB, statusMiB("VmHWM") - baseline);
        const auto closing = cpuNow();
        doc.reset();
        if (taking == Taking::Open)
            vrml::getFileMan()->clear();
        closeSeconds += (cpuNow() - closing);
        state.ResumeTiming();
    }
    const double fileMiB = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MiB"] = fileMiB;
    state.counters["peak_per_file"] = peakMiB / fileMiB;
    state.counters["nodes"] = static_cast<double>(files.nodes);
    state.counters["close_ms"] = closeSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["close_per_read"] = readSeconds > 0 ? closeSeconds / readSeconds : 0.0;
}

void BM_Read(benchmark::State& state, Shape shape, Encoding encoding)
{
    takeScene(state, shape, encoding, Taking::Read);
}

void BM_Open(benchmark::State& state, Shape shape, Encoding encoding)
{
    takeScene(state, shape, encoding, Taking::Open);
}
BENCHMARK_CAPTURE(BM_Open, NodeHeavy_Classic, Shape::NodeHeavy, Encoding::Classic)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_Save(benchmark::State& state, Shape shape, Encoding encoding)
{
    const SceneFiles& files = sceneFiles(shape);
    vrml::G3dDoc doc(L"", nullptr, false);
    if (!files.ok || !doc.readFile(qwk::toWide(files.path(Encoding::Classic)), 32, nullptr)) {
        state.SkipWithError("the generated scene could not be made");
        return;
    }
    const std::string out = benchFolder().path + "/saved" + extensionOf(encoding);
    const std::wstring wideOut = qwk::toWide(out);
    for (auto _ : state)
        if (!doc.saveDocument(wideOut, codeOf(encoding), nullptr)) {
            state.SkipWithError("the save failed");
            return;
        }
    const int64_t bytes = fileSize(out);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

#define LARGE_SCENE_BENCH(shape, encoding)                                                                   \
    BENCHMARK_CAPTURE(BM_Read, shape##_##encoding, Shape::shape, Encoding::encoding)                         \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1);                                                                                     \
    BENCHMARK_CAPTURE(BM_Save, shape##_##encoding, Shape::shape, Encoding::encoding)                         \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(1)

LARGE_SCENE_BENCH(NodeHeavy, Classic);
LARGE_SCENE_BENCH(NodeHeavy, Xml);
LARGE_SCENE_BENCH(NodeHeavy, Binary);
LARGE_SCENE_BENCH(ArrayHeavy, Classic);
LARGE_SCENE_BENCH(ArrayHeavy, Xml);
LARGE_SCENE_BENCH(ArrayHeavy, Binary);
LARGE_SCENE_BENCH(Mixed, Classic);
LARGE_SCENE_BENCH(Mixed, Xml);
LARGE_SCENE_BENCH(Mixed, Binary);

// The processor seconds of reading classic text into a document, saving it
// in each code, and closing it.
struct ReadSaveClose {
    double read = 0;
    double save = 0;
    double close = 0;
};

// One run of the benchmark's loop: the read is timed by the benchmark, the
// saves and the close apart. False, the benchmark marked, when either fails.
bool readSaveClose(benchmark::State& state, const std::string& text, const wchar_t* name,
                   std::initializer_list<int> codes, ReadSaveClose& seconds)
{
    auto start = cpuNow();
    auto doc = std::make_unique<vrml::G3dDoc>(L"", nullptr, false);
    if (!doc->readClassicFile(text.data(), text.size(), name, nullptr, true)) {
        state.SkipWithError("the reader refused the generated scene");
        return false;
    }
    seconds.read += (cpuNow() - start);
    state.PauseTiming();
    std::string saved;
    start = cpuNow();
    bool savedOk = true;
    for (const int code : codes)
        savedOk = savedOk && doc->saveToBytes(saved, code, nullptr);
    seconds.save += (cpuNow() - start);
    start = cpuNow();
    doc.reset();
    seconds.close += (cpuNow() - start);
    state.ResumeTiming();
    if (!savedOk)
        state.SkipWithError("the save failed");
    return savedOk;
}

// Read, save and close of node-heavy classic text held in memory, by node
// count: each should grow linearly, so the time per node stays flat.
void BM_NodeScaling(benchmark::State& state)
{
    const int64_t nodes = state.range(0);
    const std::string text = largescenes::nodeHeavyScene(SIZE_MAX, nodes / 5).text;
    ReadSaveClose seconds;
    for (auto _ : state)
        if (!readSaveClose(state, text, L"scaling.x3dv", {codeOf(Encoding::Classic)}, seconds))
            return;
    const double runs = static_cast<double>(state.iterations());
    state.SetComplexityN(nodes);
    state.counters["read_ns_per_node"] = seconds.read * 1e9 / (runs * static_cast<double>(nodes));
    state.counters["save_ns_per_node"] = seconds.save * 1e9 / (runs * static_cast<double>(nodes));
    state.counters["close_ns_per_node"] = seconds.close * 1e9 / (runs * static_cast<double>(nodes));
}
BENCHMARK(BM_NodeScaling)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(50000))
    ->Arg(benchSize(200000))
    ->Arg(benchSize(1000000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// N declarations "initializeOnly SFInt32 fI I", one a line, for an
// interface of N fields.
std::string fieldDeclarations(int fields)
{
    std::string text;
    for (int i = 0; i < fields; ++i)
        text += "  initializeOnly SFInt32 f" + std::to_string(i) + " " + std::to_string(i) + "\n";
    return text;
}

// One Script of N fields, read from classic text and saved in classic and XML
// text: each field is checked against those before it and written with its IS
// connection, if any, so the time per field should stay flat as N grows.
void BM_ScriptFieldScaling(benchmark::State& state)
{
    const int fields = static_cast<int>(state.range(0));
    const std::string text =
        std::string(largescenes::kHeader) + "DEF S Script {\n" + fieldDeclarations(fields) + "}\n";
    ReadSaveClose seconds;
    for (auto _ : state)
        if (!readSaveClose(state, text, L"script.x3dv", {codeOf(Encoding::Classic), codeOf(Encoding::Xml)},
                           seconds))
            return;
    const double runs = static_cast<double>(state.iterations());
    state.SetComplexityN(fields);
    state.counters["read_ns_per_field"] = seconds.read * 1e9 / (runs * fields);
    state.counters["save_ns_per_field"] = seconds.save * 1e9 / (runs * fields);
}
BENCHMARK(BM_ScriptFieldScaling)
    ->Arg(benchSize(5000))
    ->Arg(benchSize(20000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One prototype of N fields and an instance of it (which the readers complete
// with a value for every field), read from classic text, saved in XML, read
// back from that file and saved in classic text: each field is looked up in
// the interface by name, so the time per field should stay flat as N grows.
void BM_PrototypeFieldScaling(benchmark::State& state)
{
    const int fields = static_cast<int>(state.range(0));
    const std::string text = std::string(largescenes::kHeader) + "PROTO P [\n" + fieldDeclarations(fields) +
                             "] { Group { } }\nP { }\n";
    const std::string xmlPath = benchFolder().path + "/prototype" + std::to_string(fields) + ".x3d";
    for (auto _ : state) {
        auto doc = std::make_unique<vrml::G3dDoc>(L"", nullptr, false);
        std::string saved;
        if (!doc->readClassicFile(text.data(), text.size(), L"prototype.x3dv", nullptr, true) ||
            !doc->saveToBytes(saved, codeOf(Encoding::Xml), nullptr)) {
            state.SkipWithError("the classic text was not read or saved");
            return;
        }
        std::ofstream(xmlPath, std::ios::binary) << saved;
        doc = std::make_unique<vrml::G3dDoc>(L"", nullptr, false);
        if (!doc->readFile(qwk::toWide(xmlPath), codeOf(Encoding::Xml), nullptr) ||
            !doc->saveToBytes(saved, codeOf(Encoding::Classic), nullptr)) {
            state.SkipWithError("the XML text was not read or saved");
            return;
        }
    }
    state.SetComplexityN(fields);
    state.counters["time_per_field"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * fields,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrototypeFieldScaling)
    ->Arg(benchSize(5000))
    ->Arg(benchSize(20000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The DEF table, the USE resolution and the ROUTE lookup with many names: N
// distinct DEF names, then N / 10 uses of one of them and N / 10 routes, read
// from classic text; the time per name should stay flat as N grows.
std::string namesScene(int names)
{
    std::string text = largescenes::kHeader;
    for (int i = 0; i < names; ++i)
        text += "DEF D" + std::to_string(i) + " TimeSensor { }\n";
    for (int i = 0; i < names / 10; ++i)
        text += "Transform { children USE D0 }\n";
    for (int i = 0; i < names / 10; ++i)
        text += "ROUTE D" + std::to_string(i) + ".fraction_changed TO D" + std::to_string(names - 1 - i) +
                ".set_startTime\n";
    return text;
}

void BM_NameScaling(benchmark::State& state)
{
    const int names = static_cast<int>(state.range(0));
    const std::string text = namesScene(names);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<vrml::G3dDoc>(L"", nullptr, false);
        state.ResumeTiming();
        if (!doc->readClassicFile(text.data(), text.size(), L"names.x3dv", nullptr, true)) {
            state.SkipWithError("the reader refused the generated scene");
            return;
        }
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(names);
    state.counters["time_per_name"] =
        benchmark::Counter(static_cast<double>(names),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NameScaling)
    ->Arg(benchSize(10000))
    ->Arg(benchSize(30000))
    ->Arg(benchSize(100000))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
