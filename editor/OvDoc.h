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
}

class OvlView;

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
    // The editor frame's status text is refreshed.
    void updateFrameStatus(WnMainFrame* frame) override;

    // The root as the X3D document; null once released.
    vrml::G3dDoc* document() const;
    // The Scene or prototype body being edited; null without a document.
    qwk::GenElem* getEditScope() const;

    // ---- Undo, preview mode and the world controls; OvDocUndo.cpp and OvDocPreview.cpp
    // The view as the editor's view; null without one.
    OvlView* editorView() const;
    // The document's undo and redo, run with a hidden progress window; the
    // document's result, false without a root.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;

  private:
    AppErrorHandler errors_;
};
