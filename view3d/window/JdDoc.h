// The alternative document: a complete, minimal App3DDoc that builds its X3D
// document into a view's world without the editor, reporting to its own collector.
#pragma once

#include "base/AppErrorHandler.h"
#include "view3d/window/App3DDoc.h"

class JdDoc : public App3DDoc {
  public:
    explicit JdDoc(WnCDocument* owner);
    // Releases a root still held, then the error collector.
    ~JdDoc() override;

    void handleAttrEvent(const qwk::GenAttrEvent&) override {}
    std::wstring listenerName() const override { return L"JdDoc"; }

    // Releases the root, then deletes this document.
    void dispose() override;
    AppErrorHandler* getErrorHandler() override { return &errors_; }
    // The X3D document root built into the world; false when the root is none.
    bool buildScene(qwk::GenElem* root, vrml::Locale* world, bool flag, int extra) override;
    void updateFrameStatus(WnMainFrame*) override {}

  private:
    AppErrorHandler errors_;
};
