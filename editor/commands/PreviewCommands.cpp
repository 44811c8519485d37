// The Preview menu and toolbar: entering and leaving preview mode as ordered
// compositions of the document's steps and the frame's look, and the
// controls of the running world.
#include "editor/commands/EditorCommandGroups.h"

#include "appframe/CommandRegistry.h"
#include "editor/commands/EditorCommandIds.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/CMainFrame.h"
#include "editor/view/OvlView.h"
#include "view3d/View3D.h"

#include <functional>

namespace {

OvDoc* activeDoc(const CMainFrame& frame)
{
    return dynamic_cast<OvDoc*>(frame.getActiveAppDoc());
}

// A document without an editor view or a 3D view is left as it is, so the mode switches can call
// this without checking.
void setRendering(OvDoc& doc, bool on)
{
    OvlView* view = doc.editorView();
    if (view && view->view3d())
        view->view3d()->setRenderingEnabled(on);
}

// Rendering stays off from the first step to the last, so no frame is drawn of a half-switched
// scene. The panes are refreshed with no selection before the document changes its scene, and the
// views are updated once rendering is back on.
void enterPreviewMode(CMainFrame& frame, OvDoc& doc)
{
    setRendering(doc, false);
    frame.refreshPanes(nullptr, nullptr);
    doc.enterPreviewScene();
    frame.enterPreviewLook();
    doc.enterPreviewView();
    setRendering(doc, true);
    frame.updateActiveViews();
}

// Runs the scene, look and view steps in the same order as entering does, but refreshes the panes
// after them, so that they show the document as it is once preview has ended.
void leavePreviewMode(CMainFrame& frame, OvDoc& doc)
{
    setRendering(doc, false);
    doc.exitPreviewScene();
    frame.leavePreviewLook();
    doc.exitPreviewView();
    frame.refreshPanes(nullptr, nullptr);
    setRendering(doc, true);
    frame.updateActiveViews();
}

} // namespace

void registerPreviewCommands(CMainFrame& frame)
{
    CommandRegistry& commands = frame.commands();
    CMainFrame* f = &frame;
    // Wraps an action so that the document is looked up each time the command runs; with no active
    // OvDoc the command does nothing.
    const auto onDoc = [f](std::function<void(OvDoc&)> action) -> CommandRegistry::Handler {
        return [f, action = std::move(action)] {
            if (OvDoc* doc = activeDoc(*f))
                action(*doc);
        };
    };
    // Takes a const member function of OvDoc as the query. Without an active document the command
    // is disabled and the query is not called.
    const auto enabledWhen = [f](bool (OvDoc::*query)() const) -> CommandRegistry::UpdateRule {
        return [f, query](CommandUpdate& update) {
            const OvDoc* doc = activeDoc(*f);
            update.setEnabled(doc && (doc->*query)());
        };
    };
    // A world control that runs in the preview look first.
    const auto inPreviewLook = [f](void (OvDoc::*control)()) {
        return [f, control](OvDoc& doc) {
            f->enterPreviewLook();
            (doc.*control)();
            f->updateActiveViews();
        };
    };
    // Like inPreviewLook but without touching the frame's look: Pause and Reset use it, whereas
    // Play, Resume and Start Scene switch the look first.
    const auto control = [f](void (OvDoc::*step)()) {
        return [f, step](OvDoc& doc) {
            (doc.*step)();
            f->updateActiveViews();
        };
    };

    // Both mode switches update the views themselves, so they go straight to onDoc and not through
    // the control wrappers.
    commands.setHandler(editorcmd::kEnterPreview, onDoc([f](OvDoc& doc) { enterPreviewMode(*f, doc); }),
                        enabledWhen(&OvDoc::isNotPreviewing));
    commands.setHandler(editorcmd::kExitPreview, onDoc([f](OvDoc& doc) { leavePreviewMode(*f, doc); }),
                        enabledWhen(&OvDoc::canExitPreview));
    commands.setHandler(editorcmd::kPlay, onDoc(inPreviewLook(&OvDoc::play)), enabledWhen(&OvDoc::canPlay));
    commands.setHandler(editorcmd::kPause, onDoc(control(&OvDoc::pause)), enabledWhen(&OvDoc::canPause));
    commands.setHandler(editorcmd::kResume, onDoc(inPreviewLook(&OvDoc::resume)),
                        enabledWhen(&OvDoc::canResume));
    commands.setHandler(editorcmd::kReset, onDoc(control(&OvDoc::reset)), enabledWhen(&OvDoc::canReset));
    commands.setHandler(editorcmd::kStartScene, onDoc(inPreviewLook(&OvDoc::startScene)),
                        enabledWhen(&OvDoc::canStartScene));
}
