// The node edits on a 100,000-node scene with the Nodes and Fields panes
// shown (Add / Edit Child, Remove Node, Paste, each one undo step and the
// panes shown again), and the MFNode editor's actions on 10,000 children.
#include "bench/BenchScale.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/field_values/FdDlgMFNode.h"
#include "editor/field_values/FdDlgSelNodeType.h"
#include "editor/frame/AppFactories.h"
#include "editor/frame/CMainFrame.h"
#include "editor/panes/NodeTreeText.h"
#include "editor/panes/OvTreeCtrl.h"

#include "appframe/CommandRegistry.h"
#include "appframe/WnCDocument.h"
#include "base/Prompter.h"
#include "editui/FieldEditScript.h"
#include "view3d/window/DockBarTree.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"
#include "x3ddoc/G3dField.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace editorcmd;
using vrml::G3dBase;
using vrml::G3dField;

// Root Groups of 50 Shapes with a Box each (the tree lists a field's nodes
// by position, so no field holds very many): about the given count of nodes.
struct LargeSceneFrame {
    // Builds the scene first and shows the frame on it afterwards, so the panes are filled once
    // rather than after each created node. The script and the prompter go in last, and the
    // destructor takes them out again.
    explicit LargeSceneFrame(int nodes)
    {
        auto* doc = static_cast<OvDoc*>(document.appDoc());
        qwk::GenElem* scene = doc->getEditScope();
        // A Group brings 101 nodes: itself, 50 Shapes and 50 Boxes. For 100,000 nodes that is 990
        // Groups and 99,990 nodes. The lower bound of 1 keeps group non-null for counts below 101,
        // since 1 / 2 = 0 still matches the first pass.
        const int groups = std::max(1, nodes / 101);
        for (int g = 0; g < groups; ++g) {
            qwk::GenElem* created = G3dBase::createNode(scene, L"Group");
            if (g == groups / 2)
                group = created;
            G3dField children = G3dBase::findFieldByName(created, "children");
            for (int i = 0; i < 50; ++i)
                G3dBase::findFieldByName(children.appendNewNode(L"Shape"), "geometry").setNewNode(L"Box");
        }
        // Drops the building steps from the history, so that what undo() later takes back is the
        // edit of the current iteration.
        doc->document()->clearUndoHistory();
        frame->setActiveDocument(&document);
        frame->resize(800, 600);
        frame->show();
        frame->onToggleNodes();
        frame->onToggleFields();
        frame->refreshPanes(nullptr, nullptr);
        previousScript = setFieldEditScript(&script);
        previousPrompter = qwk::setPrompter(&prompter);
    }
    // The body runs before the members are destroyed. It puts back the previous prompter and
    // script while script and prompter still exist, and deletes the frame while its active
    // document is still alive. Keep this work here if the members are reordered.
    ~LargeSceneFrame()
    {
        qwk::setPrompter(previousPrompter);
        setFieldEditScript(previousScript);
        delete frame;
    }
    // Valid for n from 0 to 49, within the middle Group, so the edits land amid the scene and not
    // at its start or end.
    qwk::GenElem* shapeAt(int n) { return G3dBase::findFieldByName(group, "children").nodeAt(n); }
    void select(qwk::GenElem* node)
    {
        // The tree is given the containing field along with the node, so both are derived here
        // from the node alone.
        frame->treePane()->selectNode(fieldPartOf(G3dBase::getContainingField(node)), node);
    }
    void run(int id)
    {
        frame->commands().execute(id);
        // Pending events run inside the call, so work the command leaves to the event loop, such
        // as repaints, is part of the measured time.
        QApplication::processEvents();
    }
    // Restores the scene between iterations off the clock. It must be called with the timer
    // running and leaves it running. The panes are refreshed by hand because the undo goes
    // straight to the document, not through a frame command.
    void undo(benchmark::State& state)
    {
        state.PauseTiming();
        static_cast<OvDoc*>(document.appDoc())->undo();
        frame->refreshPanes(nullptr, nullptr);
        state.ResumeTiming();
    }

    CMainFrame* frame = new CMainFrame;
    WnCDocument document{createAppDoc};
    qwk::GenElem* group = nullptr;
    FieldEditScript script;
    FieldEditScript* previousScript = nullptr;
    qwk::ScriptedPrompter prompter;
    qwk::Prompter* previousPrompter = nullptr;
};

const int kLargeScene = benchSize(100000);

void BM_AddChildOnLargeScene(benchmark::State& state)
{
    LargeSceneFrame s(kLargeScene);
    qwk::GenElem* shape = s.shapeAt(25);
    std::vector<std::wstring> names;
    OvTreeCtrl::nodeFieldNames(shape, names);
    // The command id is the first child-field id plus the field's position in names: a position of
    // 2 gives kTreeChildFieldFirst + 2. The Shape pointer is kept over all iterations, as the edit
    // changes only what is below it.
    const int geometry = static_cast<int>(std::find(names.begin(), names.end(), L"geometry") - names.begin());
    for (auto _ : state) {
        state.PauseTiming();
        s.select(shape);
        // One answer is queued per iteration, ahead of the command that opens the type choice.
        s.script.addAnswer(NodeTypeChoice{L"Sphere", nullptr});
        state.ResumeTiming();
        s.run(kTreeChildFieldFirst + geometry);
        s.undo(state);
    }
}
BENCHMARK(BM_AddChildOnLargeScene)->Unit(benchmark::kMillisecond);

void BM_RemoveNodeOnLargeScene(benchmark::State& state)
{
    LargeSceneFrame s(kLargeScene);
    for (auto _ : state) {
        state.PauseTiming();
        // Looked up by position every time, so no pointer has to survive the removal and its undo.
        s.select(s.shapeAt(25));
        s.prompter.addButtonReply(qwk::Prompter::Button::Ok);
        state.ResumeTiming();
        s.run(kTreeRemoveNode);
        s.undo(state);
    }
}
BENCHMARK(BM_RemoveNodeOnLargeScene)->Unit(benchmark::kMillisecond);

void BM_PasteOnLargeScene(benchmark::State& state)
{
    LargeSceneFrame s(kLargeScene);
    s.select(s.shapeAt(0));
    // Copied once, outside the loop, so that every iteration pastes the same Shape.
    s.run(kTreeCopy);
    for (auto _ : state) {
        state.PauseTiming();
        // The Group is selected again off the clock, since the copy had a Shape selected and the
        // refresh after undo() may change the selection.
        s.select(s.group);
        state.ResumeTiming();
        s.run(kTreePaste);
        s.undo(state);
    }
}
BENCHMARK(BM_PasteOnLargeScene)->Unit(benchmark::kMillisecond);

// The editor on a Transform's children of 10,000 Groups: Add New (with the
// list refilled), then Delete of the new last line, each timed on its own.
void BM_MFNodeEditorAction(benchmark::State& state)
{
    vrml::G3dDoc doc(L"/bench/", nullptr, true);
    qwk::GenElem* transform = G3dBase::createNode(doc.getScene(), L"Transform");
    G3dField children = G3dBase::findFieldByName(transform, "children");
    const int count = benchSize(10000);
    for (int i = 0; i < count; ++i)
        children.appendNewNode(L"Group");
    FieldEditScript script;
    FieldEditScript* previous = setFieldEditScript(&script);
    FdDlgMFNode dialog(L"MFNode - children", L"Transform", children, doc.getScene());
    dialog.show();
    QApplication::processEvents();
    // The dialog's widgets carry their control ids as object names, hence the lookup by number.
    auto* list = dialog.findChild<QListWidget*>(QString::number(FdDlgMFNode::kList));
    const auto button = [&](int id) { return dialog.findChild<QPushButton*>(QString::number(id)); };
    const bool addNew = state.range(0) == 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (addNew) {
            script.addAnswer(NodeTypeChoice{L"Group", nullptr});
        } else {
            // The extra child is appended behind the dialog's back, so the list must be refilled
            // before its line can be selected. Rows count from 0: with 10,000 children the new one
            // is row 10,000, which is count.
            children.appendNewNode(L"Group");
            dialog.fillList();
            list->setCurrentRow(count);
        }
        state.ResumeTiming();
        button(addNew ? FdDlgMFNode::kAddNew : FdDlgMFNode::kDelete)->click();
        QApplication::processEvents();
        state.PauseTiming();
        // Takes the added child away again, so each Add New starts from count children. The Delete
        // case needs nothing here, as the click itself removed the extra one.
        if (addNew)
            children.deleteNodeAt(count);
        state.ResumeTiming();
    }
    // Must come before the function returns, because script is a local.
    setFieldEditScript(previous);
}
BENCHMARK(BM_MFNodeEditorAction)->Arg(0)->Arg(1)->ArgName("delete")->Unit(benchmark::kMillisecond);

} // namespace
