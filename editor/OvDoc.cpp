#include "editor/OvDoc.h"

#include "editor/CMainFrame.h"

#include "x3ddoc/G3dDoc.h"

OvDoc::OvDoc(WnCDocument* owner) : App3DDoc(owner, true, true) {}

OvDoc::~OvDoc()
{
    // The root reports to the error collector, so it goes first.
    detachAll();
    releaseRoot();
}

void OvDoc::handleAttrEvent(const qwk::GenAttrEvent&)
{
    // The window title that follows the root's file name comes with the editor's frame.
}

void OvDoc::dispose()
{
    delete this;
}

bool OvDoc::buildScene(qwk::GenElem* root, vrml::Locale* world, bool flag, int)
{
    return buildSceneDocument(root, world, flag);
}

void OvDoc::updateFrameStatus(WnMainFrame* frame)
{
    if (auto* editorFrame = dynamic_cast<CMainFrame*>(frame))
        editorFrame->updateStatusText();
}

vrml::G3dDoc* OvDoc::document() const
{
    return dynamic_cast<vrml::G3dDoc*>(root());
}

qwk::GenElem* OvDoc::getEditScope() const
{
    const vrml::G3dDoc* doc = document();
    return doc ? doc->getEditScope() : nullptr;
}
