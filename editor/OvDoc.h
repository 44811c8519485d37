// The editor's application document: it owns the X3D document being edited
// and the error collector that document reports to, and builds it into the view's world.
#pragma once

#include "base/AppErrorHandler.h"
#include "view3d/window/App3DDoc.h"

namespace qwk {
class GenElem;
}

namespace vrml {
class G3dDoc;
class G3dField;
} // namespace vrml

class OvDoc : public App3DDoc {
  public:
    explicit OvDoc(WnCDocument* owner);
    // Releases a root still held, then the error collector.
    ~OvDoc() override;

    void handleAttrEvent(const qwk::GenAttrEvent& event) override;
    std::wstring listenerName() const override { return L"OvDoc"; }

    // Deletes the root X3D document, then this document.
    void dispose() override;
    AppErrorHandler* getErrorHandler() override { return &errors_; }
    // Builds the X3D document root into the world; false when the root is none.
    bool buildScene(qwk::GenElem* root, vrml::Locale* world, bool flag, int extra) override;
    // Nothing until the editor's frame has a status bar.
    void updateFrameStatus(WnMainFrame* frame) override;

    // The root as the X3D document; null once released.
    vrml::G3dDoc* document() const;
    // The Scene or prototype body being edited; null without a document.
    qwk::GenElem* getEditScope() const;

    // ---- Node edits of the node tree and the Edit menu, each one undo step; OvDocNodeEdits.cpp
    // Asks for a root type or named node; the new root (a USE for a named
    // node), or null when nothing was added.
    qwk::GenElem* addRoot();
    // Edits the node of an SFNode field or the nodes of an MFNode field of the
    // node; newNode is the SFNode field's node afterwards, else null.
    bool addChild(qwk::GenElem* node, const vrml::G3dField& field, qwk::GenElem*& newNode);
    // Empties an SFNode field, or deletes the node from an MFNode field.
    bool removeNodeFromField(const vrml::G3dField& field, qwk::GenElem* node);
    void removeRoot(qwk::GenElem* node);
    // Copy, cut and paste through the scene document's own clipboard.
    bool copyNode(qwk::GenElem* node, qwk::GenElem* treeRoot);
    bool cutNode(const vrml::G3dField& field, qwk::GenElem* node, qwk::GenElem* treeRoot);
    // Onto the target, or among the root nodes without one.
    bool pasteNode(qwk::GenElem* target, qwk::GenElem* treeRoot);
    bool canPaste(qwk::GenElem* target, qwk::GenElem* treeRoot) const;
    bool renameNode(qwk::GenElem* node, qwk::GenElem* treeRoot);

    // ---- The enabling rules of the File and Project commands (OvDocEnabling.cpp)
    // No view, or a view whose world is not in preview mode.
    bool isNotPreviewing() const;
    // A root, not previewing, and no prototype being edited.
    bool canUseSceneCommands() const;

  private:
    AppErrorHandler errors_;
};
