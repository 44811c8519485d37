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

    // ---- The enabling rules of the File and Project commands (OvDocEnabling.cpp)
    // No view, or a view whose world is not in preview mode.
    bool isNotPreviewing() const;
    // A root, not previewing, and no prototype being edited.
    bool canUseSceneCommands() const;

  private:
    AppErrorHandler errors_;
};
