// The editor's Open and Save of a large mixed scene through its document:
// Open reads the file, builds the world and draws the first frame on an EGL
// pbuffer, each phase reported apart; Save keeps the scene's own format,
// checks the profile and writes, against the document's own save alone.
#include "appframe/core/SysView.h"
#include "base/Image.h"
#include "base/Prompter.h"
#include "bench/BenchScale.h"
#include "bench/BenchSupport.h"
#include "bench/scene/LargeScenes.h"
#include "editor/document/COrvelX3DDoc.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/AppFactories.h"
#include "editor/view/OvlView.h"
#include "render/EglSurface.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dDoc.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

const size_t kBytes = static_cast<size_t>(benchSize(100)) * 1000 * 1000;

// A view host without a window, drawing on an off-screen surface when given one.
class HeadlessView : public SysView {
  public:
    explicit HeadlessView(vrml::DrawingSurface* surface = nullptr) : surface_(surface) {}
    void setCursor(const std::wstring&) override {}
    void captureMouse() override {}
    void releaseMouse() override {}
    void invalidate(bool) override {}
    void* getWindowHandle() override { return this; }
    vrml::DrawingSurface* getDrawingSurface() override { return surface_; }

  private:
    vrml::DrawingSurface* surface_;
};

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The prompter of the open: notes when its progress window turns to
// "Creating scene ...", the end of the read and the start of the world build.
class PhasePrompter : public qwk::ScriptedPrompter {
  public:
    PhasePrompter() : previous_(qwk::setPrompter(this)) {}
    ~PhasePrompter() override { qwk::setPrompter(previous_); }
    PhasePrompter(const PhasePrompter&) = delete;
    PhasePrompter& operator=(const PhasePrompter&) = delete;

    std::unique_ptr<qwk::ProgressDisplay> makeProgressDisplay() override
    {
        return std::make_unique<Display>(*this);
    }

    Clock::time_point buildStart;

  private:
    class Display : public qwk::ProgressDisplay {
      public:
        explicit Display(PhasePrompter& owner) : owner_(owner) {}
        void show() override {}
        void hide() override {}
        void setMessage(const std::wstring& text) override
        {
            if (text == L"Creating scene ...")
                owner_.buildStart = Clock::now();
        }
        void setStatusText(const std::wstring&) override {}

      private:
        PhasePrompter& owner_;
    };

    qwk::Prompter* previous_;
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
    explicit EditorDocument(vrml::DrawingSurface* surface = nullptr) : host(surface)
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

// Open up to the first frame drawn and finished on the pbuffer; the read,
// the world build and the first frame are reported apart (in seconds).
void BM_OpenLargeScene(benchmark::State& state)
{
    const std::wstring& path = mixedSceneFile();
    std::string failure;
    std::unique_ptr<vrml::EglSurface> surface = vrml::EglSurface::create(640, 480, &failure);
    if (!surface) {
        state.SkipWithError(("no EGL pbuffer: " + failure).c_str());
        return;
    }
    EditorDocument editor(surface.get());
    PhasePrompter phases;
    const double before = statusMiB("VmRSS");
    resetPeakMemory();
    double read = 0.0;
    double build = 0.0;
    double firstFrame = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const bool opened = editor.doc->openFile(path);
        const Clock::time_point built = Clock::now();
        if (!opened || !editor.view->view3d()) {
            state.SkipWithError("the scene did not open");
            return;
        }
        editor.view->view3d()->redrawNow(true);
        benchmark::DoNotOptimize(surface->readPixels()); // waits for the drawing to finish
        const Clock::time_point drawn = Clock::now();
        read += secondsBetween(start, phases.buildStart);
        build += secondsBetween(phases.buildStart, built);
        firstFrame += secondsBetween(built, drawn);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["read_s"] = read / runs;
    state.counters["world_build_s"] = build / runs;
    state.counters["first_frame_s"] = firstFrame / runs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
    // The memory the open took on top of what the program held, in file sizes.
    state.counters["peak_per_file_size"] =
        (statusMiB("VmHWM") - before) * 1024.0 * 1024.0 / static_cast<double>(kBytes);
}
BENCHMARK(BM_OpenLargeScene)->Unit(benchmark::kSecond)->Iterations(1);

// Save of an opened scene writes its own format without a dialog.
void BM_SaveSceneCommand(benchmark::State& state)
{
    EditorDocument editor;
    editor.doc->openFile(mixedSceneFile());
    for (auto _ : state) {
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
