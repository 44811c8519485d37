// The application document of every window that shows a 3D scene: it builds
// its root element into the view's world and tears both down on close.
#pragma once

#include "appframe/core/AppDoc.h"

class WnMainFrame;

namespace vrml {
class Locale;
}

class App3DDoc : public AppDoc {
  public:
    // The two flags are kept for the concrete documents; nothing here reads them.
    App3DDoc(WnCDocument* owner, bool firstFlag, bool secondFlag);

    // Builds the root into the view's world (flag true), then files its nodes
    // again; nothing when the view has no world. A failed build is reported on stderr.
    void attachWorld(AppView* view) override;
    // Clears the view's world, releases the root, detaches the view from its
    // world, forgets it and disposes of the document. Safe to call without a
    // view or a root.
    void close() override;

    // Builds the runtime scene of the root into the world.
    virtual bool buildScene(qwk::GenElem* root, vrml::Locale* world, bool flag, int extra) = 0;
    // After a command of the main frame moved the viewer.
    virtual void updateFrameStatus(WnMainFrame* frame) = 0;

    // Takes ownership of the root element, releasing one held before.
    void setRoot(qwk::GenElem* root);

    bool firstFlag() const { return firstFlag_; }
    bool secondFlag() const { return secondFlag_; }

  protected:
    // Deletes the root through its own release and forgets it.
    void releaseRoot();
    // The build of an X3D scene document (false for any other root): the
    // body of buildScene for the documents that hold one.
    static bool buildSceneDocument(qwk::GenElem* root, vrml::Locale* world, bool flag);

  private:
    bool firstFlag_;
    bool secondFlag_;
};
