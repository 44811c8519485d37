// The base of the node dialogs: a tabbed panel dialog with a live 3D preview
// that edits a private copy of one scene node, kept in a scratch document of its own.
#pragma once

#include "appframe/ACtrl.h"
#include "view3d/window/AX3DPanelDlg.h"

#include <memory>
#include <string>
#include <vector>

class NdPanel;
class SysApp;

namespace qwk {
class GenElem;
}

namespace vrml {
class G3dDoc;
class ZNode;
} // namespace vrml

// Where the preview sits for a layout kind: 2 right of the panels, 3 across
// the top; kind 1 and every other kind give an empty rectangle.
CtrlRect previewRectForLayout(int layoutKind);

// A concrete dialog acts on its own buttons (the view buttons under the
// preview) in its onButtonClicked and then passes every id to this base,
// which hands it to the panel framework.
class DlgNd : public AX3DPanelDlg {
  public:
    // The view flag is the preview's environment (1 the axes overlay, 0 none)
    // and chooses its document and view.
    DlgNd(int layoutKind, SysApp* services, qwk::GenElem* sceneRoot, const std::wstring& title, int viewFlag);
    // Forgets the copy and deletes the scratch document; the panels, released
    // by the base after this, hold no node of it any more.
    ~DlgNd() override;

    // Gives the preview its rectangle of the layout kind; the concrete dialog
    // calls it from its layoutExtra.
    void placePreview();
    // The preview takes the location of the edited node's scene before
    // buildDialog, and its root nodes that scene's base URL after it, so that
    // relative URLs resolve as in the main view.
    void createExtra() override;
    // Gives every root node of the preview world the base URL; a panel that
    // adds nodes to the preview later calls it again.
    void applyPreviewBaseUrl();

    // Makes the dialog's copy: a node of the type in the scratch document's
    // Scene. The concrete dialog calls it once in its constructor, before it
    // hands the copy to its panels.
    qwk::GenElem* makeCopy(int typeId);
    // The copy takes the node's content. The copy stays a child of the
    // scratch Scene, so every write on it (DEF renames, named nodes, undo,
    // modified marks) stays in the scratch document; the node's parent is
    // kept apart for look-ups (owner tests, named nodes offered to pickers).
    void copyIn(qwk::GenElem* node);

    // Moves the first old panel with the key, the title and the edited element
    // back into the dialog's panels (its slot in the old list becomes null)
    // and gives it the preview node; false when none matches.
    bool reusePanel(std::vector<APanel*>& oldPanels, const std::wstring& key, qwk::GenElem* element,
                    const vrml::ZNode& previewNode, const std::wstring& title);

    int layoutKind() const { return firstValue(); }
    int viewFlag() const { return viewFlag_; }
    SysApp* services() const { return services_; }
    qwk::GenElem* sceneRoot() const { return sceneRoot_; }
    qwk::GenElem* copy() const { return copy_; }
    vrml::G3dDoc* scratchDocument() const { return scratch_.get(); }
    // The edited node's parent in the scene; null before copyIn.
    qwk::GenElem* sceneParent() const { return sceneParent_; }
    // The owner as the scene sees it: for the copy, the node's own owner in the
    // scene (its parent when a node, else the grandparent when one); for any
    // element below the copy, its owner there.
    qwk::GenElem* lookupOwner(qwk::GenElem* element) const;
    // The dialog's panel of that class key and title bound to both nodes;
    // null when there is none.
    NdPanel* findPanel(const std::wstring& key, qwk::GenElem* node, const vrml::ZNode& previewNode,
                       const std::wstring& title) const;

  private:
    // The preview's locale takes the location of the edited node's scene.
    void takeSceneLocation();

    // The scratch document's owner hands it to destroySelf.
    struct DocDeleter {
        void operator()(vrml::G3dDoc* doc) const;
    };

    SysApp* services_;
    int viewFlag_;
    qwk::GenElem* sceneRoot_;
    std::unique_ptr<vrml::G3dDoc, DocDeleter> scratch_;
    qwk::GenElem* copy_ = nullptr;
    qwk::GenElem* sceneParent_ = nullptr;
    // The scene document of the edited node; null before copyIn.
    vrml::G3dDoc* sceneDoc_ = nullptr;
};
