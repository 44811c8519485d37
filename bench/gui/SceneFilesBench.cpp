// The editor's Open and Save of a large mixed scene through its document:
// Open reads the file and builds the world (no drawing surface, so the first
// frame is not part of it); Save asks the format (answered at once), checks
// the profile and writes, against the document's own save alone.
#include "appframe/core/SysView.h"
#include "bench/BenchScale.h"
#include "bench/BenchSupport.h"
#include "bench/scene/LargeScenes.h"
#include "editor/AppFactories.h"
#include "editor/COrvelX3DDoc.h"
#include "editor/OvDoc.h"
#include "editor/OvlView.h"
#include "x3ddoc/G3dDoc.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>

namespace {

const size_t kBytes = static_cast<size_t>(benchSize(100)) * 1000 * 1000;

// A view host without a window: nothing is drawn.
class HeadlessView : public SysView {
  public:
    void setCursor(const std::wstring&) override {}
    void captureMouse() override {}
    void releaseMouse() override {}
    void invalidate(bool) override {}
    void* getWindowHandle() override { return this; }
    vrml::DrawingSurface* getDrawingSurface() override { return nullptr; }
};

const std::wstring& mixedSceneFile()
{
    static const std::wstring path = [] {
        const std::string file = benchFolder().path + "/mixed.x3dv";
        const std::string text = largescenes::sceneOfShape(largescenes::Shape::Mixed, kBytes).text;
        std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        return std::wstring(file.begin(), file.end());
    }();
    return path;
}

// The editor's document with its view, as the program holds them.
struct EditorDocument {
    EditorDocument()
    {
        doc = document.ovDoc();
        view = static_cast<OvlView*>(
            createAppView(3, nullptr, &host, nullptr, doc->root(), doc->getErrorHandler()));
        doc->setView(view);
        doc->attachWorld(view);
    }
    ~EditorDocument()
    {
        AppDoc* closing = document.appDoc();
        document.clearAppDoc();
        closing->close();
        view->release();
    }

    HeadlessView host;
    COrvelX3DDoc document;
    OvDoc* doc = nullptr;
    OvlView* view = nullptr;
};

void BM_OpenLargeScene(benchmark::State& state)
{
    const std::wstring& path = mixedSceneFile();
    EditorDocument editor;
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.doc->openFile(path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
    // The memory the open took on top of what the program held, in file sizes.
    state.counters["peak_per_file_size"] =
        (statusMiB("VmHWM") - before) * 1024.0 * 1024.0 / static_cast<double>(kBytes);
}
BENCHMARK(BM_OpenLargeScene)->Unit(benchmark::kSecond)->Iterations(1);

// The format dialog is accepted as proposed as soon as it is open.
void acceptNextDialog()
{
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
}

void BM_SaveSceneCommand(benchmark::State& state)
{
    EditorDocument editor;
    editor.doc->openFile(mixedSceneFile());
    for (auto _ : state) {
        acceptNextDialog();
        benchmark::DoNotOptimize(editor.doc->save(false, false));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_SaveSceneCommand)->Unit(benchmark::kSecond)->Iterations(2);

void BM_DocumentSaveAlone(benchmark::State& state)
{
    EditorDocument editor;
    editor.doc->openFile(mixedSceneFile());
    vrml::G3dDoc* scene = editor.doc->document();
    const std::wstring target = editor.doc->getFilename();
    const int code = scene->getFileFormat();
    for (auto _ : state)
        benchmark::DoNotOptimize(scene->save(target, code));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}
BENCHMARK(BM_DocumentSaveAlone)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace
