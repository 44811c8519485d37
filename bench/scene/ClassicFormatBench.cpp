// The classic encoding at scale: a generated .wrl of one IndexedFaceSet with
// 1,000,000 points and 50,000 small Shapes, read into a document and written
// back. Counters give MB/s through the bytes processed, and the peak memory
// of each direction (the growth of the resident set over what was there).
#include "base/NumberText.h"
#include "base/WideText.h"
#include "bench/BenchScale.h"
#include "bench/BenchSupport.h"
#include "formats/VrmlWriter.h"
#include "x3ddoc/G3dDoc.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

const int kPoints = benchSize(1000000);
const int kShapes = benchSize(50000);

void appendInt(std::string& out, int value)
{
    out += std::to_string(value);
}

// Values spread like a scanned surface: a few digits before and after the point.
void appendFaceSet(std::string& text)
{
    text +=
        "DEF Surface Shape {\n  appearance Appearance { material Material { diffuseColor 0.8 0.7 0.6 } }\n"
        "  geometry IndexedFaceSet {\n    coord Coordinate {\n      point [\n";
    // The first two coordinates walk a grid of 1000 columns, the third scatters. Point 1500 has
    // column 500 and row 1, giving 0.35 and 0.2711; its third is 1500 * 7919 % 10007 = 191, times
    // 0.000173, or 0.033043.
    for (int i = 0; i < kPoints; ++i) {
        text += "        ";
        qwk::appendGeneral(text, (i % 1000) * 0.0137 - 6.5, 6);
        text += ' ';
        qwk::appendGeneral(text, (i / 1000) * 0.0211 + 0.25, 6);
        text += ' ';
        // The product needs 64 bits: from i = 271,182 on it no longer fits an int. The remainder
        // keeps the result between 0 and about 1.731.
        qwk::appendGeneral(text, static_cast<double>((int64_t(i) * 7919) % 10007) * 0.000173, 6);
        text += ",\n";
    }
    text += "      ]\n    }\n    coordIndex [\n";
    // Separate triangles that share no points, each closed by -1. The bound drops an incomplete
    // last triple: 1,000,000 points give 333,333 faces and point 999,999 stays unused.
    for (int i = 0; i + 2 < kPoints; i += 3) {
        text += "      ";
        appendInt(text, i);
        text += ' ';
        appendInt(text, i + 1);
        text += ' ';
        appendInt(text, i + 2);
        text += " -1,\n";
    }
    text += "    ]\n  }\n}\n";
}

std::string generatedScene()
{
    std::string text = "#VRML V2.0 utf8\n";
    // An estimate that spares most regrowth and copying, 48,000,000 bytes at full size; the string
    // still grows if the text is longer.
    text.reserve(static_cast<size_t>(kPoints) * 40 + static_cast<size_t>(kShapes) * 160);
    appendFaceSet(text);
    for (int i = 0; i < kShapes; ++i) {
        text += "DEF Part_";
        appendInt(text, i);
        text += " Transform {\n  translation ";
        // Parts stand in rows of 250, 1.5 apart, with ten reds and four box depths in turn.
        // Part_251 is at 1.5 1.5 0 with red 0.1 and depth 0.625.
        qwk::appendGeneral(text, (i % 250) * 1.5, 6);
        text += ' ';
        qwk::appendGeneral(text, (i / 250) * 1.5, 6);
        text += " 0\n  children Shape {\n    appearance Appearance { material Material { diffuseColor ";
        qwk::appendGeneral(text, (i % 10) * 0.1, 6);
        text += " 0.5 0.25 } }\n    geometry Box { size 1 0.5 ";
        qwk::appendGeneral(text, 0.25 + (i % 4) * 0.125, 6);
        text += " }\n  }\n}\n";
    }
    return text;
}

// The face set alone: number lists, nearly no nodes.
std::string generatedFaceSetScene()
{
    std::string text = "#VRML V2.0 utf8\n";
    text.reserve(static_cast<size_t>(kPoints) * 40);
    appendFaceSet(text);
    return text;
}

// Many instances of a few prototypes, one declared in the body of another
// and one declared halfway through the scene: each instance finds its
// declaration by name among many scene statements.
std::string generatedProtoScene()
{
    // A colour passes through two levels of IS: the instance's tint goes to c of Inner, and from
    // there to diffuseColor.
    std::string text = "#VRML V2.0 utf8\n"
                       "PROTO Part [ field SFVec3f at 0 0 0 field SFColor tint 1 1 1 ] {\n"
                       "  PROTO Inner [ field SFColor c 1 1 1 ] { Material { diffuseColor IS c } }\n"
                       "  Transform { translation IS at children Shape {\n"
                       "    appearance Appearance { material Inner { c IS tint } }\n"
                       "    geometry Box { size 1 1 1 } } }\n"
                       "}\n";
    for (int i = 0; i < kShapes; ++i) {
        // Marker is declared just ahead of the earliest statement that can use it. With 50,000
        // shapes it precedes P_25000; after that even numbers are Parts and odd ones Markers,
        // 37,500 and 12,500 in total.
        if (i == kShapes / 2)
            text += "PROTO Marker [ field SFFloat r 1 ] { Sphere { radius IS r } }\n";
        text += "DEF P_";
        appendInt(text, i);
        if (i < kShapes / 2 || i % 2 == 0) {
            text += " Part { at ";
            qwk::appendGeneral(text, (i % 250) * 1.5, 6);
            text += ' ';
            qwk::appendGeneral(text, (i / 250) * 1.5, 6);
            text += " 0 tint 0.5 0.25 ";
            qwk::appendGeneral(text, (i % 10) * 0.1, 6);
            text += " }\n";
        } else {
            text += " Shape { geometry Marker { r ";
            qwk::appendGeneral(text, 0.25 + (i % 4) * 0.125, 6);
            text += " } }\n";
        }
    }
    return text;
}

// A generated file, written once per run into a folder removed at exit.
class SceneFile {
  public:
    // The generator is passed as a function so that it runs only once the folder exists. If
    // mkdtemp fails, the path stays empty and the size 0, and the benchmark's read is then given
    // an empty path.
    SceneFile(const char* name, std::string (*generate)())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvel-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and the
        // pattern holds the real folder name afterwards.
        if (!mkdtemp(pattern.data()))
            return;
        folder_ = pattern;
        path_ = folder_ + "/" + name;
        const std::string text = generate();
        size_ = static_cast<int64_t>(text.size());
        std::ofstream(path_, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    ~SceneFile()
    {
        std::error_code ec;
        // An empty name means no folder was made. The error code overload reports a failed removal
        // in ec, which is ignored, instead of throwing out of a destructor.
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ec);
    }

    const std::string& path() const { return path_; }
    // Lies in the same folder, so it is removed with it, and under another name than the inputs,
    // so a save does not overwrite them.
    std::string outPath() const { return folder_ + "/written.wrl"; }
    int64_t size() const { return size_; }

  private:
    std::string folder_;
    std::string path_;
    int64_t size_ = 0;
};

const SceneFile& sceneFile()
{
    // Built on the first call and shared by later ones, so a benchmark that is filtered out
    // generates nothing. Destruction at exit removes the folder.
    static const SceneFile file("scene.wrl", generatedScene);
    return file;
}

const SceneFile& faceSetSceneFile()
{
    static const SceneFile file("faceset.wrl", generatedFaceSetScene);
    return file;
}

const SceneFile& protoSceneFile()
{
    static const SceneFile file("protos.wrl", generatedProtoScene);
    return file;
}

// Needs resetPeakMemory before the measured work, and a baseline in kB read at that point. A
// baseline of 204,800 and a peak of 460,800 kB give 450 peak_MB and 250 growth_MB; for a 50 MB
// file that is 5 bytes per file byte.
void memoryCounters(benchmark::State& state, int64_t baselineKb, int64_t fileSize)
{
    const int64_t peakKb = static_cast<int64_t>(statusMiB("VmHWM") * 1024.0);
    const double growth = static_cast<double>(peakKb - baselineKb) * 1024.0;
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["growth_MB"] = growth / (1024.0 * 1024.0);
    state.counters["growth_per_file_byte"] = fileSize > 0 ? growth / static_cast<double>(fileSize) : 0.0;
    state.counters["file_MB"] = static_cast<double>(fileSize) / (1024.0 * 1024.0);
}

// Reads the file into one document each iteration; MB/s and memory counters.
void readClassicScene(benchmark::State& state, const SceneFile& file)
{
    const std::wstring path = qwk::toWide(file.path());
    // Outlives the iterations, so from the second on a read starts with the previous scene still
    // in the document, and the peak covers that too.
    vrml::G3dDoc doc(L"", nullptr, false);
    // Comes after the file was generated, while the argument was evaluated, so the peak of
    // building the text is not charged to the reader.
    resetPeakMemory();
    const int64_t baselineKb = static_cast<int64_t>(statusMiB("VmRSS") * 1024.0);
    for (auto _ : state) {
        if (!doc.readFile(path, 20, nullptr)) {
            state.SkipWithError("the classic reader refused the generated file");
            return;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    memoryCounters(state, baselineKb, file.size());
}

void BM_ClassicRead(benchmark::State& state)
{
    readClassicScene(state, sceneFile());
}
BENCHMARK(BM_ClassicRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reader on number lists alone, where the text's own scanning shows.
void BM_ClassicReadFaceSet(benchmark::State& state)
{
    readClassicScene(state, faceSetSceneFile());
}
BENCHMARK(BM_ClassicReadFaceSet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClassicReadProtoInstances(benchmark::State& state)
{
    readClassicScene(state, protoSceneFile());
}
BENCHMARK(BM_ClassicReadProtoInstances)->Unit(benchmark::kMillisecond)->UseRealTime();

// Into a buffer only, and through saveDocument into a file (the atomic save included).
void BM_ClassicWrite(benchmark::State& state)
{
    // The scene is read once, before the memory baseline, so the growth is that of writing alone.
    // Argument 0 writes into a string, 1 into a file.
    const SceneFile& file = sceneFile();
    vrml::G3dDoc doc(L"", nullptr, false);
    if (!doc.readFile(qwk::toWide(file.path()), 20, nullptr)) {
        state.SkipWithError("the classic reader refused the generated file");
        return;
    }
    const bool toFile = state.range(0) != 0;
    const std::wstring out = qwk::toWide(file.outPath());
    resetPeakMemory();
    const int64_t baselineKb = static_cast<int64_t>(statusMiB("VmRSS") * 1024.0);
    int64_t written = 0;
    for (auto _ : state) {
        bool ok = false;
        if (toFile) {
            ok = doc.saveDocument(out, 20, nullptr);
            std::error_code ec;
            written = ok ? static_cast<int64_t>(std::filesystem::file_size(file.outPath(), ec)) : 0;
        } else {
            // A new string each pass, so its growth from empty is part of the measured time and
            // memory.
            std::string text;
            ok = vrml::VrmlWriter(text).write(&doc, 20);
            written = static_cast<int64_t>(text.size());
            benchmark::DoNotOptimize(text.data());
        }
        if (!ok) {
            state.SkipWithError("the classic writer failed");
            return;
        }
    }
    // Multiplies the size of the last pass by the iterations, which counts on every pass writing
    // the same scene to the same length.
    state.SetBytesProcessed(state.iterations() * written);
    // Growth is set against the input file's size; the output's size has its own counter below.
    memoryCounters(state, baselineKb, file.size());
    state.counters["written_MB"] = static_cast<double>(written) / (1024.0 * 1024.0);
}
// Wall-clock time sets the rate here, so time spent waiting for the disk counts, which CPU time
// would leave out.
BENCHMARK(BM_ClassicWrite)->Arg(0)->Arg(1)->ArgNames({"file"})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
