/*
 * Holds the editing state behind a node dialog: a working node inside a scratch document, plus
 * plain pointers to where the original sits in its scene. The order is makeCopy, then copyIn, then
 * createExtra, because copyIn needs the node made first and createExtra reads the scene document
 * that copyIn noted. Owner look-ups use the noted parent to answer for the copy as if it stood in
 * the scene. The panel searches let a rebuilt dialog find or take over panels bound to the same
 * element.
 */
#include "editui/DlgNd.h"

#include "editui/NdPanel.h"

#include "runtime/FullPScope.h"
#include "runtime/Locale.h"
#include "runtime/PWorld.h"
#include "view3d/window/App3DView.h"
#include "x3ddoc/G3dBase.h"
#include "x3ddoc/G3dDoc.h"

using vrml::G3dBase;

CtrlRect previewRectForLayout(int layoutKind)
{
    switch (layoutKind) {
    case 2:
        return CtrlRect{320, 40, 670, 395};
    case 3:
        return CtrlRect{15, 30, 670, 200};
    default:
        return CtrlRect{};
    }
}

void DlgNd::DocDeleter::operator()(vrml::G3dDoc* doc) const
{
    if (doc)
        doc->destroySelf();
}

DlgNd::DlgNd(int layoutKind, SysApp* services, qwk::GenElem* sceneRoot, const std::wstring& title,
             int viewFlag)
    : AX3DPanelDlg(layoutKind, 0, title, viewFlag), services_(services), viewFlag_(viewFlag),
      sceneRoot_(sceneRoot),
      // No file name, no error collector, no undo: nothing done here is ever
      // a step of the scene's history.
      scratch_(vrml::G3dDoc::newDoc(std::wstring(), nullptr, false))
{
}

DlgNd::~DlgNd()
{
    // These pointers own nothing. The body runs before scratch_ is destroyed, so copy_ is dropped
    // while its document still exists.
    copy_ = nullptr;
    sceneParent_ = nullptr;
    sceneDoc_ = nullptr;
}

void DlgNd::createExtra()
{
    takeSceneLocation();
    buildDialog();
    applyPreviewBaseUrl();
}

void DlgNd::takeSceneLocation()
{
    vrml::Locale* locale = preview().view() ? preview().view()->locale() : nullptr;
    // Before copyIn there is no scene document, and the locale keeps the location it has.
    if (locale && sceneDoc_)
        locale->setDocumentLocation(sceneDoc_->getAttrString(L"filename"), sceneDoc_->absPath());
}

void DlgNd::applyPreviewBaseUrl()
{
    // Building the preview world from its own (nameless) document gave the
    // locale that document's location: the scene's is taken again.
    takeSceneLocation();
    vrml::FullPScope* scene = preview().getScene();
    if (vrml::PWorld* world = scene ? scene->findWorld() : nullptr)
        world->applyBaseUrl();
}

void DlgNd::placePreview()
{
    const CtrlRect rect = previewRectForLayout(layoutKind());
    preview().setSize(rect.width(), rect.height());
    preview().moveTo(rect.top, rect.left);
}

qwk::GenElem* DlgNd::makeCopy(int typeId)
{
    // One copy per dialog: a later call returns the first node, even when it asks for another
    // type.
    if (!copy_)
        copy_ = G3dBase::createNodeOfType(scratch_->getScene(), typeId);
    return copy_;
}

void DlgNd::copyIn(qwk::GenElem* node)
{
    // Without an earlier makeCopy the call does nothing, and the scene parent and document stay
    // unset.
    if (!node || !copy_)
        return;
    sceneParent_ = node->parent();
    sceneDoc_ = G3dBase::findG3dDoc(node);
    // The copy keeps its place (and so its document) in the scratch Scene.
    copy_->copyFrom(*node, scratch_->getScene(), true);
    // The copied content may bring names with it, so what the scratch document knows of its named
    // nodes is out of date.
    scratch_->invalidateNamedNodes();
}

qwk::GenElem* DlgNd::lookupOwner(qwk::GenElem* element) const
{
    if (!element)
        return nullptr;
    // The copy's own tree would lead to the scratch Scene, so only elements other than the copy
    // are looked up there. For the copy, a parent that is no node itself, such as one between the
    // node and its owner, is skipped once.
    if (element != copy_)
        return G3dBase::getUseOwner(element);
    if (G3dBase::isNode(sceneParent_))
        return sceneParent_;
    qwk::GenElem* grandparent = sceneParent_ ? sceneParent_->parent() : nullptr;
    return G3dBase::isNode(grandparent) ? grandparent : nullptr;
}

bool DlgNd::reusePanel(std::vector<APanel*>& oldPanels, const std::wstring& key, qwk::GenElem* element,
                       const vrml::ZNode& previewNode, const std::wstring& title)
{
    for (APanel*& slot : oldPanels) {
        // A slot emptied by an earlier match casts to null and is passed over, so no panel is
        // taken twice.
        auto* panel = dynamic_cast<NdPanel*>(slot);
        if (!panel || panel->key() != key || panel->title() != title || panel->editedNode() != element)
            continue;
        // The preview node is not part of the match, because a rebuilt preview has new nodes; the
        // panel is rebound before it joins the dialog.
        panel->setPreviewNode(previewNode);
        addPanel(panel);
        slot = nullptr;
        return true;
    }
    return false;
}

NdPanel* DlgNd::findPanel(const std::wstring& key, qwk::GenElem* node, const vrml::ZNode& previewNode,
                          const std::wstring& title) const
{
    for (APanel* panel : panels()) {
        auto* found = dynamic_cast<NdPanel*>(panel);
        // Stricter than reusePanel: the preview node must match too, so a panel bound to an
        // earlier preview is not returned.
        if (found && found->key() == key && found->title() == title && found->editedNode() == node &&
            found->previewNode() == previewNode)
            return found;
    }
    return nullptr;
}
