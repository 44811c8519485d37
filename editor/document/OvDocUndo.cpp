// Undo and redo of the editor document: one step of the X3D document's
// history each, with a progress window that stays hidden.
#include "editor/document/OvDoc.h"

#include "base/WProgressDlg.h"
#include "editor/view/OvlView.h"
#include "x3ddoc/G3dDoc.h"

OvlView* OvDoc::editorView() const
{
    return dynamic_cast<OvlView*>(view());
}

bool OvDoc::undo()
{
    vrml::G3dDoc* doc = document();
    if (!doc)
        return false;
    WProgressDlg progress;
    return doc->undo(&progress);
}

bool OvDoc::redo()
{
    vrml::G3dDoc* doc = document();
    if (!doc)
        return false;
    WProgressDlg progress;
    return doc->redo(&progress);
}

bool OvDoc::canUndo() const
{
    const vrml::G3dDoc* doc = document();
    return doc && doc->canUndo();
}

bool OvDoc::canRedo() const
{
    const vrml::G3dDoc* doc = document();
    return doc && doc->canRedo();
}
