// Edit > Undo and Redo, and the View menu's axes and grid commands.
#include "editor/commands/EditorCommandGroups.h"

#include "appframe/CommandRegistry.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/COrvelX3DDoc.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/view/OvlView.h"

#include <cstdio>

namespace {

OvDoc* activeDoc(const CMainFrame& frame)
{
    // The cast gives null both when no document is active and when the active one is not an OvDoc,
    // so callers need to test only one pointer.
    return dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
}

OvlView* activeView(const CMainFrame& frame)
{
    OvDoc* doc = activeDoc(frame);
    return doc ? doc->editorView() : nullptr;
}

// One step of the history, then the views, the title and the panes follow,
// keeping the tree's selection. A step that fails though it was offered is reported.
void historyStep(CMainFrame& frame, bool (OvDoc::*step)(), const char* name)
{
    OvDoc* doc = activeDoc(frame);
    if (!doc)
        return;
    // The member pointer lets Undo and Redo share this path; a false result is only logged, and
    // the refresh below still runs.
    if (!(doc->*step)())
        std::fprintf(stderr, "%s: the document's history step failed\n", name);
    frame.updateActiveViews();
    // OvDoc::handleAttrEvent leaves the title alone outside preview mode, so a step that changes
    // the file name or the edited prototype needs this call to reach the caption.
    if (auto* document = dynamic_cast<COrvelX3DDoc*>(frame.getActiveDocument()))
        document->updateTitle();
    frame.refreshPanesKeepSelection();
}

} // namespace

void registerUndoAndGridCommands(CMainFrame& frame)
{
    CommandRegistry& commands = frame.commands();
    // The handlers copy this pointer and look up the active document at every call, so they follow
    // a change of document; the frame must outlive them.
    CMainFrame* f = &frame;

    commands.setHandler(
        editorcmd::kUndo, [f] { historyStep(*f, &OvDoc::undo, "Undo"); },
        [f](CommandUpdate& update) {
            const OvDoc* doc = activeDoc(*f);
            update.setEnabled(doc && doc->canUndo());
        });
    commands.setHandler(
        editorcmd::kRedo, [f] { historyStep(*f, &OvDoc::redo, "Redo"); },
        [f](CommandUpdate& update) {
            const OvDoc* doc = activeDoc(*f);
            update.setEnabled(doc && doc->canRedo());
        });

    commands.setHandler(
        editorcmd::kAxes,
        [f] {
            if (OvlView* view = activeView(*f)) {
                view->showAxes(!view->axesVisible());
                f->updateActiveViews();
            }
        },
        [f](CommandUpdate& update) {
            OvlView* view = activeView(*f);
            update.setChecked(view && view->axesVisible());
            const OvDoc* doc = activeDoc(*f);
            update.setEnabled(!doc || doc->isNotPreviewing());
        });
    commands.setHandler(
        editorcmd::kGridDisplay,
        [f] {
            if (OvlView* view = activeView(*f)) {
                view->showGrid(!view->gridVisible());
                f->updateActiveViews();
            }
        },
        [f](CommandUpdate& update) {
            OvlView* view = activeView(*f);
            const bool shown = view && view->gridVisible();
            update.setChecked(shown);
            const OvDoc* doc = activeDoc(*f);
            // canShowGrid is false once the grid is visible, so shown keeps the command enabled
            // for hiding it: a visible grid gives true at once, a hidden one depends on
            // canShowGrid.
            update.setEnabled(shown || (doc && doc->canShowGrid()));
        });
    commands.setHandler(
        editorcmd::kGridSetting,
        [f] {
            OvlView* view = activeView(*f);
            // The view is tested before its grid is asked for, and the views are updated only when
            // editGridSettings returns true.
            if (view && view->editGridSettings(view->activeGrid()))
                f->updateActiveViews();
        },
        [f](CommandUpdate& update) {
            const OvDoc* doc = activeDoc(*f);
            update.setEnabled(doc && doc->isNotPreviewing());
        });
}
