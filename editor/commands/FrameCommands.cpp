// The main frame's own commands: the toolbar and status-bar toggles, help,
// and the select commands of the 3D view's right-button menu.
#include "editor/commands/EditorCommandGroups.h"

#include "appframe/CommandRegistry.h"
#include "appframe/ToolBarHelpers.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/frame/HelpTopics.h"
#include "editor/view/OvlView.h"
#include "view3d/window/PosDirToolBar.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>

#include <functional>
#include <vector>

namespace {

OvlView* activeView(const CMainFrame& frame)
{
    auto* doc = dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
    return doc ? doc->editorView() : nullptr;
}

// One select command: its texts, and what it appends to the picked path.
struct SelectRow {
    int id;
    const char* text;
    const char* prompt;
    // The last node appended; the command is enabled only when the pick has it.
    qwk::GenElem* (OvlView::*last)(vrml::G3dDoc*) const;
    bool withAppearance; // the Appearance goes in front of the last node
};

const SelectRow kSelectRows[] = {
    {editorcmd::kSelectShape, "Select Shape", "Select Shape node for this item", &OvlView::pickedShape,
     false},
    {editorcmd::kSelectGeometry, "Select Geometry", "Select geometry node for this item",
     &OvlView::pickedGeometry, false},
    {editorcmd::kSelectAppearance, "Select Appearance", "Select Appearance node for this item",
     &OvlView::pickedAppearance, false},
    {editorcmd::kSelectMaterial, "Select Material", "Select Material node for this item",
     &OvlView::pickedMaterial, true},
};

void selectPicked(CMainFrame& frame, const SelectRow& row)
{
    OvlView* view = activeView(frame);
    if (!view)
        return;
    vrml::G3dDoc* doc = view->document();
    std::vector<qwk::GenElem*> path;
    view->pickedPath(doc, path);
    if (row.id != editorcmd::kSelectShape) {
        if (row.withAppearance)
            path.push_back(view->pickedAppearance(doc));
        path.push_back((view->*row.last)(doc));
    }
    frame.selectPathInTree(path);
}

} // namespace

void registerFrameCommands(CMainFrame& frame)
{
    CommandRegistry& commands = frame.commands();
    CMainFrame* f = &frame;

    // Each toggle hides its bar when shown and shows it otherwise; its check follows.
    struct ToggleRow {
        int id;
        std::function<QWidget*()> bar;
    };
    const ToggleRow toggles[] = {
        {editorcmd::kToggleMainToolBar, [f] { return f->mainToolBar(); }},
        {editorcmd::kToggleStatusBar, [f] { return f->statusBar(); }},
        {editorcmd::kTogglePreviewToolBar, [f] { return f->previewToolBar(); }},
        {editorcmd::kToggleMovementToolBar, [f] { return f->movementToolBar(); }},
        {editorcmd::kTogglePositionToolBar,
         [f]() -> QWidget* { return f->positionToolBar() ? f->positionToolBar()->toolBar() : nullptr; }},
        {editorcmd::kToggleOptionsToolBar, [f] { return f->optionsToolBar(); }},
    };
    for (const ToggleRow& row : toggles)
        commands.setHandler(
            row.id, [f, bar = row.bar] { toggleControlBar(f, bar()); },
            [bar = row.bar](CommandUpdate& update) {
                update.setEnabled(true);
                updateControlBarCheck(bar(), update);
            });

    for (const int id : {editorcmd::kHelpTopics, editorcmd::kHelpKey})
        commands.setHandler(id, [] { openHelpPage(QStringLiteral("index.html")); });

    for (const SelectRow& row : kSelectRows) {
        QAction* action = commands.setHandler(
            row.id, [f, &row] { selectPicked(*f, row); },
            [f, &row](CommandUpdate& update) {
                OvlView* view = activeView(*f);
                update.setEnabled(view && (view->*row.last)(view->document()));
            });
        // The texts are set only where the command table left them empty.
        if (action->text().isEmpty()) {
            action->setText(QString::fromLatin1(row.text));
            action->setStatusTip(QString::fromLatin1(row.prompt));
        }
    }
}
