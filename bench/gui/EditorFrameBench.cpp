// The editor frame and document under load: the frame's "drawing" handler
// with nothing pending, undo and redo of a field edit on a large bridged
// scene and their scaling with the number of steps, and switching preview
// mode on a million-triangle scene with the world controls.
#include "../BenchScale.h"
#include "../BenchSupport.h"
#include "../FaceSetGroups.h"

#include "appframe/WnCDocument.h"
#include "base/Points.h"
#include "docmodel/GenEvent.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/AppFactories.h"
#include "editor/frame/CMainFrame.h"
#include "editor/view/OvlView.h"
#include "runtime/Locale.h"
#include "runtime/WorldBuild.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QToolBar>
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Counts the paint events of a toolbar's buttons.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QToolBar* bar)
    {
        for (QWidget* button : bar->findChildren<QWidget*>())
            button->installEventFilter(this);
    }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// An editor document with its view over the scene text, built with the
// bridge, in a frame; the scene file is written into the benchmark folder.
struct Editor {
    explicit Editor(const std::string& name, const std::string& text)
    {
        const std::string path = benchFolder().path + "/" + name;
        std::ofstream(path, std::ios::binary) << "#VRML V2.0 utf8\n" << text;
        doc()->document()->loadFile(std::wstring(path.begin(), path.end()));
        view = static_cast<OvlView*>(
            createAppView(3, nullptr, nullptr, nullptr, doc()->root(), doc()->getErrorHandler()));
        doc()->setView(view);
        doc()->attachWorld(view);
        doc()->document()->clearUndoHistory();
        frame.setActiveDocument(&document);
    }
    ~Editor()
    {
        frame.setActiveDocument(nullptr);
        doc()->close();
        document.clearAppDoc();
        view->release();
    }
    OvDoc* doc() const { return static_cast<OvDoc*>(document.appDoc()); }
    vrml::G3dField translation(const wchar_t* def) const
    {
        return vrml::G3dBase::findField(vrml::G3dBase::findNodeByDef(doc()->getEditScope(), def),
                                        L"translation");
    }

    WnCDocument document{createAppDoc};
    CMainFrame frame;
    OvlView* view = nullptr;
};

// Large scenes are built once per program; their frames go before the application.
std::map<std::string, std::unique_ptr<Editor>>& sharedEditors()
{
    static std::map<std::string, std::unique_ptr<Editor>> editors;
    return editors;
}

void releaseSharedEditors()
{
    sharedEditors().clear();
}

Editor& sharedEditor(const std::string& name, const std::function<std::string()>& text)
{
    auto& editors = sharedEditors();
    if (editors.empty())
        qAddPostRoutine(releaseSharedEditors);
    std::unique_ptr<Editor>& editor = editors[name];
    if (!editor)
        editor = std::make_unique<Editor>(name, text());
    return *editor;
}

// Transform, Shape, Appearance, Material and Box: five nodes a group.
std::string boxGroups(int groups)
{
    std::ostringstream out;
    for (int i = 0; i < groups; ++i)
        out << "DEF T" << i << " Transform { translation " << i % 100 << " 0 " << i / 100
            << " children Shape { appearance Appearance { material Material { } } geometry Box { } } }\n";
    return out.str();
}

void BM_FrameDrawingEventIdle(benchmark::State& state)
{
    Editor editor("idle.wrl", boxGroups(10));
    editor.frame.show();
    const qwk::GenAttrEvent drawing(1, nullptr, nullptr, L"drawing");
    // The first drawn frame carries the refreshes pending since construction.
    editor.frame.onGenEvent(drawing);
    QApplication::processEvents();
    PaintCounter counter(editor.frame.previewToolBar());
    for (auto _ : state)
        editor.frame.onGenEvent(drawing);
    QApplication::processEvents();
    state.counters["button_repaints"] = counter.paints;
}
BENCHMARK(BM_FrameDrawingEventIdle)->Unit(benchmark::kMicrosecond);

// One undo or redo of a translation on a 100,000-node scene; the world follows through the bridge.
void BM_UndoRedoFieldEdit(benchmark::State& state)
{
    Editor& editor = sharedEditor("boxes.wrl", [] { return boxGroups(benchSize(20000)); });
    editor.translation(L"T0").setVec3Undoable(qwk::Point3D(1, 2, 3));
    bool undo = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(undo ? editor.doc()->undo() : editor.doc()->redo());
        undo = !undo;
    }
    editor.doc()->document()->clearUndoHistory();
}
BENCHMARK(BM_UndoRedoFieldEdit)->Unit(benchmark::kMillisecond);

// n edits, then n undos and n redos: the time per step stays flat.
void BM_UndoRedoSteps(benchmark::State& state)
{
    Editor& editor = sharedEditor("boxes.wrl", [] { return boxGroups(benchSize(20000)); });
    const int steps = static_cast<int>(state.range(0));
    vrml::G3dField field = editor.translation(L"T1");
    for (auto _ : state) {
        state.PauseTiming();
        editor.doc()->document()->clearUndoHistory();
        for (int i = 0; i < steps; ++i)
            field.setVec3Undoable(qwk::Point3D(i, 0, 0));
        state.ResumeTiming();
        for (int i = 0; i < steps; ++i)
            editor.doc()->undo();
        for (int i = 0; i < steps; ++i)
            editor.doc()->redo();
    }
    state.SetComplexityN(steps);
    editor.doc()->document()->clearUndoHistory();
}
BENCHMARK(BM_UndoRedoSteps)
    ->RangeMultiplier(10)
    ->Range(benchSize(1000), benchSize(10000))
    ->Arg(benchSize(5000))
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

Editor& millionTriangles()
{
    return sharedEditor("million.wrl", [] { return faceSetGroups(benchSize(10000)); });
}

void BM_EnterPreview(benchmark::State& state)
{
    Editor& editor = millionTriangles();
    for (auto _ : state) {
        editor.doc()->enterPreviewScene();
        editor.frame.enterPreviewLook();
        editor.doc()->enterPreviewView();
        state.PauseTiming();
        editor.doc()->exitPreviewScene();
        editor.frame.leavePreviewLook();
        editor.doc()->exitPreviewView();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterPreview)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LeavePreview(benchmark::State& state)
{
    Editor& editor = millionTriangles();
    for (auto _ : state) {
        state.PauseTiming();
        editor.doc()->enterPreviewScene();
        editor.frame.enterPreviewLook();
        editor.doc()->enterPreviewView();
        state.ResumeTiming();
        editor.doc()->exitPreviewScene();
        editor.frame.leavePreviewLook();
        editor.doc()->exitPreviewView();
    }
}
BENCHMARK(BM_LeavePreview)->Unit(benchmark::kMillisecond)->Iterations(3);

// The world build alone, reported apart from the switches that contain it.
void BM_BuildPreviewWorld(benchmark::State& state)
{
    Editor& editor = millionTriangles();
    vrml::Locale* world = editor.view->locale();
    world->setPreviewMode(true);
    for (auto _ : state)
        vrml::buildWorldFromDocument(editor.doc()->document(), world, false);
    world->setPreviewMode(false);
    vrml::buildWorldFromDocument(editor.doc()->document(), world, true);
}
BENCHMARK(BM_BuildPreviewWorld)->Unit(benchmark::kMillisecond)->Iterations(3);

// Play, Pause and Resume on the running preview of the large scene.
void BM_WorldControls(benchmark::State& state)
{
    Editor& editor = millionTriangles();
    editor.doc()->enterPreviewScene();
    editor.doc()->enterPreviewView();
    const int control = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        if (control == 0)
            editor.doc()->reset();
        else if (control == 2)
            editor.doc()->pause();
        state.ResumeTiming();
        if (control == 0)
            editor.doc()->play();
        else if (control == 1)
            editor.doc()->pause();
        else
            editor.doc()->resume();
    }
    state.SetLabel(control == 0 ? "play" : control == 1 ? "pause" : "resume");
    editor.doc()->exitPreviewScene();
    editor.doc()->exitPreviewView();
}
// A fixed count: each Play is preceded by a Reset, which rebuilds the world
// outside the timing, so a time-driven count would run for many minutes.
BENCHMARK(BM_WorldControls)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
