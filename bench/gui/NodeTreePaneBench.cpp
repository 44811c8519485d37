// Speed of the Nodes and Fields panes on a generated scene of 100,000 nodes
// (20,000 DEF'd Transforms, each with a Shape, Appearance, Material and Box):
// the tree shown after opening it, the tree after a structural edit and its
// Undo with open items and the selection kept, a typed cell edit, and the
// Fields pane filled for a node, a large Coordinate and a large PixelTexture.
#include "appframe/GuiTreeItem.h"
#include "appframe/core/AppDoc.h"
#include "appframe/core/AppView.h"
#include "base/Points.h"
#include "base/WideText.h"
#include "bench/BenchScale.h"
#include "docmodel/GenElem.h"
#include "docmodel/GenValue.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/AppFactories.h"
#include "editor/panes/NodeTreeText.h"
#include "editor/panes/OvCtrlFields.h"
#include "editor/panes/OvTreeCtrl.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using qwk::GenElem;
using vrml::G3dBase;
using vrml::G3dDoc;
using vrml::G3dField;

std::unique_ptr<G3dDoc> readText(const std::string& text)
{
    const std::wstring path = L"/bench/scene.wrl";
    auto doc = std::make_unique<G3dDoc>(path, nullptr, true);
    doc->readClassicFile(text.data(), text.size(), path, nullptr, true);
    G3dBase::fixContainerFieldsRecursive(doc->getScene());
    doc->clearUndoHistory();
    return doc;
}

// transforms x (Transform, Shape, Appearance, Material, Box).
std::unique_ptr<G3dDoc> makeScene(int transforms)
{
    std::string text = "#VRML V2.0 utf8\n";
    for (int i = 0; i < transforms; ++i) {
        text.append("DEF T").append(std::to_string(i));
        text.append(" Transform { translation 1 2 3 children [ Shape { appearance Appearance { material "
                    "Material { } } geometry Box { } } ] }\n");
    }
    return readText(text);
}

struct Panes {
    explicit Panes(int transforms) : doc(makeScene(transforms)), scene(doc->getScene())
    {
        tree.resize(300, 600);
        tree.show();
        grid.resize(300, 600);
        grid.show();
    }
    std::unique_ptr<G3dDoc> doc;
    GenElem* scene;
    OvTreeCtrl tree{nullptr, nullptr};
    OvCtrlFields grid;
};

void BM_NodeTreeShownAfterOpen(benchmark::State& state)
{
    Panes panes(benchSize(20000));
    for (auto _ : state) {
        panes.tree.clearTree();
        panes.tree.rebuild(panes.scene);
        QCoreApplication::processEvents();
    }
    state.counters["nodes"] = static_cast<double>(benchSize(20000) * 5);
}
BENCHMARK(BM_NodeTreeShownAfterOpen)->Unit(benchmark::kMillisecond);

// Remove Node, then Undo and Redo in turn: each followed by the rebuild the
// frame does, with the first hundred Transforms open and a Shape selected.
void BM_NodeTreeAfterStructuralEdit(benchmark::State& state)
{
    Panes panes(benchSize(20000));
    panes.tree.rebuild(panes.scene);
    for (int i = 0; i < 100 && i < static_cast<int>(panes.tree.model()->rowCount()); ++i)
        panes.tree.expand(panes.tree.model()->index(i, 0));
    GenElem* last = G3dField(panes.scene).nodeAt(benchSize(20000) - 1);
    G3dField children = G3dBase::findFieldByName(G3dField(panes.scene).nodeAt(0), "children");
    GenElem* shape = children.nodeAt(0);
    G3dBase::deleteNodeUndoable(panes.scene, last);
    int step = 0;
    for (auto _ : state) {
        if (step++ % 2 == 0)
            panes.doc->undo(nullptr);
        else
            panes.doc->redo(nullptr);
        panes.tree.rebuild(panes.scene);
        panes.tree.selectElement(fieldPartOf(children), shape);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_NodeTreeAfterStructuralEdit)->Unit(benchmark::kMillisecond);

// One edit of a Transform's translation in the Fields pane of the editor's
// document over its running world: the store, its undo record, the cell
// redraw, afterCellEdit and the running node updated through the bridge. The
// tree is not touched.
void BM_FieldsPaneTranslationEdit(benchmark::State& state)
{
    const int transforms = benchSize(20000);
    std::string text = "#VRML V2.0 utf8\n";
    for (int i = 0; i < transforms; ++i) {
        text.append("DEF T").append(std::to_string(i));
        text.append(" Transform { children [ Shape { appearance Appearance { material Material { } } "
                    "geometry Box { } } ] }\n");
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orvel-pane-bench-" + std::to_string(::getpid()) + ".wrl");
    std::ofstream(path) << text;
    AppDoc* doc = createAppDoc(0, nullptr);
    auto* editor = static_cast<OvDoc*>(doc);
    const bool loaded = editor->document()->loadFile(qwk::toWide(path.string()));
    std::filesystem::remove(path);
    if (!loaded) {
        state.SkipWithError("the generated scene did not load");
        doc->close();
        return;
    }
    AppView* view = createAppView(3, nullptr, nullptr, nullptr, doc->root(), doc->getErrorHandler());
    doc->setView(view);
    doc->attachWorld(view);
    OvTreeCtrl tree(nullptr, nullptr);
    tree.rebuild(editor->getEditScope());
    const size_t treeItems = tree.madeItemCount();
    OvCtrlFields grid;
    grid.resize(300, 600);
    grid.show();
    GenElem* transform = G3dField(editor->getEditScope()).nodeAt(0);
    grid.setElement(editor->getEditScope(), G3dField(), transform);
    int row = 0;
    while (row < grid.rowCount() && grid.getRowField(row).getName() != L"translation")
        ++row;
    grid.selectRow(row);
    double x = 0;
    for (auto _ : state) {
        x += 1;
        grid.setVec3Value(row, qwk::Point3D(x, 2, 3));
    }
    if (tree.madeItemCount() != treeItems)
        state.SkipWithError("the tree was rebuilt");
    doc->close();
    view->release();
}
BENCHMARK(BM_FieldsPaneTranslationEdit)->Unit(benchmark::kMicrosecond);

std::unique_ptr<G3dDoc> largeValues()
{
    const int points = benchSize(100000);
    std::string text = "#VRML V2.0 utf8\nCoordinate { point [";
    for (int i = 0; i < points; ++i)
        text.append(" ").append(std::to_string(i)).append(" 1 2");
    text += " ] }\nPixelTexture { }\n";
    auto doc = readText(text);
    const int side = benchSize(1024 * 100) / 100;
    GenElem* texture = G3dField(doc->getScene()).nodeAt(1);
    qwk::GenValue image(qwk::kTypeSFImage);
    std::wstring pixels = std::to_wstring(side) + L" " + std::to_wstring(side) + L" 4";
    pixels.reserve(pixels.size() + static_cast<size_t>(side) * side * 11);
    for (int i = 0; i < side * side; ++i)
        pixels += L" 0xFF8040C0";
    image.fromString(pixels);
    G3dBase::findFieldByName(texture, "image").setValueUndoable(image);
    return doc;
}

// Argument: 0 a Transform, 1 a Coordinate of 100,000 points, 2 a
// PixelTexture of 1024 x 1024 x 4.
void BM_FieldsPaneSelect(benchmark::State& state)
{
    Panes panes(1);
    std::unique_ptr<G3dDoc> large = largeValues();
    GenElem* scene = state.range(0) == 0 ? panes.scene : large->getScene();
    GenElem* node = state.range(0) == 0 ? G3dField(panes.scene).nodeAt(0)
                                        : G3dField(scene).nodeAt(static_cast<int>(state.range(0)) - 1);
    for (auto _ : state) {
        panes.grid.setElement(scene, G3dField(), nullptr);
        panes.grid.setElement(scene, G3dField(), node);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FieldsPaneSelect)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
