// Viewing never enters the undo history: the editor view empties it at its
// first draw and after each change of the navigation state.
#include "editor/view/OvlView.h"

#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

void OvlView::onFirstDraw()
{
    if (!document_)
        return;
    document_->clearUndoHistory();
    vrml::G3dBase::clearModifiedFlags(document_);
}

void OvlView::onViewStateChanged()
{
    if (document_)
        document_->clearUndoHistory();
}
