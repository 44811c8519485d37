#include "editor/document/OvDoc.h"

#include "editor/document/COrvelX3DDoc.h"
#include "editor/frame/CMainFrame.h"

#include "docmodel/GenEvent.h"
#include "x3ddoc/G3dDoc.h"

OvDoc::OvDoc(WnCDocument* owner) : App3DDoc(owner, true, true) {}

OvDoc::~OvDoc()
{
    // The root reports to the error collector, so it goes first.
    detachAll();
    releaseRoot();
}

void OvDoc::handleAttrEvent(const qwk::GenAttrEvent& event)
{
    // The command handlers renew the title in edit mode; in preview mode the
    // running scene may change the file or the prototype being edited.
    if (event.kind != 1 || (event.attrName != L"filename" && event.attrName != L"isProtoDoc") ||
        isNotPreviewing())
        return;
    if (auto* owner = dynamic_cast<COrvelX3DDoc*>(this->owner()))
        owner->updateTitle();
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
    // A node dialog's preview has an OvDoc of its own, owned by no framework
    // document: it never speaks for the main window.
    if (!owner())
        return;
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

void OvDoc::attachWorld(AppView* view)
{
    App3DDoc::attachWorld(view);
    if (qwk::GenElem* root = this->root()) {
        attachToAttr(root, L"filename");
        attachToAttr(root, L"isProtoDoc");
    }
}
