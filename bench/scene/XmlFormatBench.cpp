// The X3D XML encoding on a large scene made at run time: one IndexedFaceSet
// of 1,000,000 points and 50,000 small Shapes, read into a scene document and
// written back. Counters give the file size, the peak memory above what the
// process held before, and that peak as a multiple of the file size.
#include "bench/BenchScale.h"
#include "bench/BenchSupport.h"
#include "docmodel/AgvDocument.h"
#include "docmodel/GenElem.h"
#include "formats/G3dAgvReader.h"
#include "x3dcatalog/G3dElemFactory.h"
#include "x3dcatalog/G3dGlobals.h"
#include "x3dcatalog/Web3dSite.h"
#include "x3ddoc/G3dDoc.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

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

// Numbers as an exporter writes them: up to six significant digits.
void appendNumber(std::string& out, uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    char text[32];
    const double v = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 200.0 - 100.0;
    std::snprintf(text, sizeof text, "%.6g", v);
    out += text;
}

std::string generatedScene()
{
    std::string xml;
    xml.reserve(static_cast<size_t>(kPoints) * 40 + static_cast<size_t>(kShapes) * 260);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE X3D PUBLIC \"ISO//Web3D//DTD X3D 3.2//EN\" "
           "\"" ORVEL_WEB3D_SCHEMA_SITE "x3d-3.2.dtd\">\n"
           "<X3D profile=\"Interchange\" version=\"3.2\">\n<Scene>\n"
           "<Shape>\n<Appearance><Material diffuseColor=\"0.8 0.8 0.8\"/></Appearance>\n"
           "<IndexedFaceSet coordIndex=\"";
    for (int i = 0; i + 2 < kPoints; i += 3)
        xml += std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + " -1 ";
    xml += "\">\n<Coordinate point=\"";
    uint32_t seed = 12345;
    for (int i = 0; i < kPoints; ++i) {
        for (int k = 0; k < 3; ++k) {
            appendNumber(xml, seed);
            xml += ' ';
        }
        if (i % 8 == 7)
            xml += '\n';
    }
    xml += "\"/>\n</IndexedFaceSet>\n</Shape>\n";
    for (int i = 0; i < kShapes; ++i) {
        xml += "<Transform DEF=\"T" + std::to_string(i) + "\" translation=\"";
        for (int k = 0; k < 3; ++k) {
            appendNumber(xml, seed);
            xml += k < 2 ? " " : "\">\n";
        }
        xml += "<Shape><Appearance><Material diffuseColor=\"1 0.5 0.25\"/></Appearance>"
               "<Box size=\"0.5 0.5 0.5\"/></Shape>\n</Transform>\n";
    }
    xml += "</Scene>\n</X3D>\n";
    return xml;
}

const std::string& sceneFile()
{
    static const std::string path = [] {
        if (benchFolder().path.empty())
            return std::string();
        const std::string p = benchFolder().path + "/large.x3d";
        const std::string xml = generatedScene();
        std::ofstream out(p, std::ios::binary);
        out.write(xml.data(), static_cast<std::streamsize>(xml.size()));
        return out ? p : std::string();
    }();
    return path;
}

std::wstring wide(const std::string& path)
{
    return std::wstring(path.begin(), path.end());
}

// Heap bytes in use (freed blocks the allocator keeps do not count).
double heapMiB()
{
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) / (1024.0 * 1024.0);
}

void reportMemory(benchmark::State& state, double before, const std::string& file)
{
    const double fileMiB = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    const double peak = statusMiB("VmHWM") - before;
    state.counters["file_MiB"] = fileMiB;
    state.counters["peak_MiB"] = peak;
    state.counters["peak_per_file"] = peak / fileMiB;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(file)));
}

// The whole read as the editor does it: XML text -> typed tree -> document.
// Deleting the document afterwards is not timed.
void BM_ReadXmlScene(benchmark::State& state)
{
    const std::string& file = sceneFile();
    if (file.empty()) {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    const double before = statusMiB("VmRSS");
    const double heapBefore = heapMiB();
    double document = 0;
    resetPeakMemory();
    for (auto _ : state) {
        auto doc = std::make_unique<vrml::G3dDoc>(L"", nullptr, false);
        if (!doc->readFile(wide(file), 302, nullptr))
            state.SkipWithError("cannot read the scene file");
        benchmark::DoNotOptimize(doc->getScene());
        state.PauseTiming();
        document = heapMiB() - heapBefore;
        doc.reset();
        state.ResumeTiming();
    }
    reportMemory(state, before, file);
    // What the document itself keeps once the read is over.
    state.counters["document_MiB"] = document;
}
BENCHMARK(BM_ReadXmlScene)->Unit(benchmark::kMillisecond)->Iterations(benchSize(3) < 3 ? 1 : 3);

// The first half of the read alone: XML text -> typed tree.
void BM_XmlTextToTypedTree(benchmark::State& state)
{
    const std::string& file = sceneFile();
    if (file.empty()) {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    for (auto _ : state) {
        qwk::AgvDocument tree;
        if (!tree.loadXmlFile(wide(file), nullptr, vrml::getElemFactory()))
            state.SkipWithError("cannot read the scene file");
        benchmark::DoNotOptimize(tree.root.get());
    }
    reportMemory(state, before, file);
}
BENCHMARK(BM_XmlTextToTypedTree)->Unit(benchmark::kMillisecond)->Iterations(benchSize(3) < 3 ? 1 : 3);

// The second half alone: the scene reader from a typed tree into a document.
void BM_TypedTreeToDocument(benchmark::State& state)
{
    const std::string& file = sceneFile();
    if (file.empty()) {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto tree = std::make_unique<qwk::AgvDocument>();
        if (!tree->loadXmlFile(wide(file), nullptr, vrml::getElemFactory()))
            state.SkipWithError("cannot read the scene file");
        auto doc = std::make_unique<vrml::G3dDoc>(L"", nullptr, false);
        doc->clearContent();
        state.ResumeTiming();
        vrml::G3dAgvReader(nullptr).readDocument(*tree, doc.get());
        state.PauseTiming();
        doc.reset();
        tree.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_TypedTreeToDocument)->Unit(benchmark::kMillisecond)->Iterations(benchSize(3) < 3 ? 1 : 3);

void BM_WriteXmlScene(benchmark::State& state)
{
    const std::string& file = sceneFile();
    if (file.empty()) {
        state.SkipWithError("cannot write the scene file");
        return;
    }
    vrml::G3dDoc doc(L"", nullptr, false);
    if (!doc.readFile(wide(file), 302, nullptr)) {
        state.SkipWithError("cannot read the scene file");
        return;
    }
    const std::string out = benchFolder().path + "/written.x3d";
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    for (auto _ : state)
        if (!doc.saveDocument(wide(out), 302, nullptr))
            state.SkipWithError("cannot save the scene file");
    // The speed is counted on the size of the file read, as the read's is.
    reportMemory(state, before, file);
    if (std::filesystem::exists(out))
        state.counters["written_MiB"] =
            static_cast<double>(std::filesystem::file_size(out)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteXmlScene)->Unit(benchmark::kMillisecond)->Iterations(benchSize(3) < 3 ? 1 : 3);

} // namespace
