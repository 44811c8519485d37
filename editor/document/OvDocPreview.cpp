// Preview mode of the editor document and the controls of its running world.
// Preview mode never copies the document: it switches the view's world to
// the preview world, built without the bridge, and the undo history never
// crosses a switch.
#include "editor/document/OvDoc.h"

#include "base/StringList.h"
#include "editor/view/OvlView.h"
#include "runtime/Locale.h"
#include "runtime/WorldBuild.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dDoc.h"

namespace {

vrml::Locale* worldOf(const OvDoc& doc)
{
    OvlView* view = doc.editorView();
    return view ? view->locale() : nullptr;
}

// The can... methods below call this first: once it is true a world exists, so they may
// dereference worldOf() after the && without a check of their own.
bool previewing(const OvDoc& doc)
{
    vrml::Locale* world = worldOf(doc);
    return world && world->isPreviewMode();
}

} // namespace

bool OvDoc::canExitPreview() const
{
    return previewing(*this);
}

bool OvDoc::canPlay() const
{
    return previewing(*this) && !worldOf(*this)->isRunning();
}

bool OvDoc::canPause() const
{
    return previewing(*this) && worldOf(*this)->isRunning() && !worldOf(*this)->isPaused();
}

bool OvDoc::canResume() const
{
    return previewing(*this) && worldOf(*this)->isRunning() && worldOf(*this)->isPaused();
}

bool OvDoc::canReset() const
{
    return previewing(*this) && worldOf(*this)->isRunning();
}

// True when stopped or paused, that is whenever canPlay() or canResume() is; startScene() then
// picks the matching call.
bool OvDoc::canStartScene() const
{
    return previewing(*this) && (!worldOf(*this)->isRunning() || worldOf(*this)->isPaused());
}

// The document half of entering preview; enterPreviewView() follows it, since that starts whatever
// world the view holds. With the history emptied and recording off, nothing done in preview can be
// undone later.
void OvDoc::enterPreviewScene()
{
    vrml::G3dDoc* doc = document();
    vrml::Locale* world = worldOf(*this);
    if (!doc || !world)
        return;
    world->setPreviewMode(true);
    doc->clearUndoHistory();
    doc->setUndoRecording(false);
    vrml::buildWorldFromDocument(doc, world, false);
}

void OvDoc::enterPreviewView()
{
    OvlView* view = editorView();
    if (!view || !view->view3d())
        return;
    // Viewpoint, mode and framing are settled before the world starts running.
    view->view3d()->resetToBoundViewpoint();
    view->activateCurrentMode();
    fitViewToScene();
    view->locale()->start();
}

// Undoes enterPreviewScene() step by step and builds the editing world with the bridge again;
// exitPreviewView() then adapts the view to it.
void OvDoc::exitPreviewScene()
{
    vrml::G3dDoc* doc = document();
    vrml::Locale* world = worldOf(*this);
    if (!doc || !world)
        return;
    world->setPreviewMode(false);
    doc->clearUndoHistory();
    // Recording resumes only if the document has an undo manager; one without it stays unrecorded.
    doc->setUndoRecording(doc->hasUndoManager());
    doc->invalidateNamedNodes();
    vrml::buildWorldFromDocument(doc, world, true);
}

void OvDoc::exitPreviewView()
{
    OvlView* view = editorView();
    if (!view || !view->locale())
        return;
    view->activateCurrentMode();
    view->locale()->reregisterNodes();
    fitViewToScene();
}

void OvDoc::play()
{
    if (vrml::Locale* world = worldOf(*this))
        world->start();
}

void OvDoc::pause()
{
    if (vrml::Locale* world = worldOf(*this))
        world->pause();
}

void OvDoc::resume()
{
    if (vrml::Locale* world = worldOf(*this))
        world->resume();
}

// Rebuilds the world from the document without the bridge, as on entering preview. Unlike
// enterPreviewView() it does not call start().
void OvDoc::reset()
{
    vrml::Locale* world = worldOf(*this);
    // A world can only come from an editor view, so editorView() needs no null check further down.
    if (!world || !document())
        return;
    vrml::buildWorldAndResetHistory(document(), world, false);
    // The rebuilt world is framed as on entering, so that it looks as it did at the start.
    if (vrml::View3D* view3d = editorView()->view3d())
        view3d->resetToBoundViewpoint();
    fitViewToScene();
}

void OvDoc::startScene()
{
    vrml::Locale* world = worldOf(*this);
    if (!world)
        return;
    if (world->isRunning())
        world->resume();
    else
        world->start();
}

// Offers showing only while there is an active grid that is hidden; with the grid already visible
// the answer is false.
bool OvDoc::canShowGrid() const
{
    OvlView* view = editorView();
    return view && isNotPreviewing() && view->activeGrid() && !view->gridVisible();
}

void OvDoc::getViewpointList(qwk::StringList& list) const
{
    OvlView* view = editorView();
    if (view && view->view3d())
        view->view3d()->getViewpointList(list);
}
