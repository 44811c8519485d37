// A 3D main frame whose active document is an alternative document with a
// three-viewpoint scene in a world without a drawing surface; the document
// counts the frame-status refreshes the commands ask for.
#pragma once

#include "tests/common/ScratchFolder.h"

#include "appframe/WnCDocument.h"
#include "base/BoundingBox.h"
#include "editor/frame/AppFactories.h"
#include "view3d/View3D.h"
#include "view3d/window/JdDoc.h"
#include "view3d/window/JvView.h"
#include "view3d/window/WnMainFrame3D.h"
#include "x3ddoc/G3dDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace appframe::test {

class StatusCountingDoc : public JdDoc {
  public:
    StatusCountingDoc(WnCDocument* owner, int& count) : JdDoc(owner), count_(count) {}
    void updateFrameStatus(WnMainFrame*) override { ++count_; }

  private:
    int& count_;
};

class MainFrame3DTest : public ::testing::Test {
  protected:
    // kind 2: the alternative view, whose world starts in edit mode.
    void open(const std::string& body, int viewKind = 2)
    {
        AppDoc* doc = document.appDoc();
        const std::string path = folder.write("scene.wrl", "#VRML V2.0 utf8\n" + body);
        ASSERT_TRUE(
            dynamic_cast<vrml::G3dDoc*>(doc->root())->loadFile(std::wstring(path.begin(), path.end())));
        view = dynamic_cast<JvView*>(
            createAppView(viewKind, nullptr, nullptr, nullptr, doc->root(), doc->getErrorHandler()));
        ASSERT_NE(view, nullptr);
        doc->setView(view);
        doc->attachWorld(view);
        // What opening a scene does after the build: the first viewpoint is
        // bound, which also drops the new layer's pending fit to the scene
        // box. Left pending, that fit would move the view at the first frame
        // or not, depending on whether the view had drawn the empty world
        // before the build (its redraws are spaced from the process clock's
        // start).
        qwk::DBoundingBox box;
        view->onSceneLoaded(box);
        EXPECT_TRUE(view->onTimer()) << "the first tick draws the first frame";
        frame.setActiveDocument(&document);
    }

    void TearDown() override
    {
        frame.setActiveDocument(nullptr);
        if (AppDoc* doc = document.appDoc()) {
            doc->close();
            document.clearAppDoc();
        }
        if (view)
            view->release();
    }

    vrml::View3D* view3d() const { return view->view3d(); }

    ScratchFolder folder;
    int statusCount = 0;
    WnCDocument document{[this](int, WnCDocument* owner) -> AppDoc* {
        auto* doc = new StatusCountingDoc(owner, statusCount);
        doc->setRoot(vrml::G3dDoc::newDoc(std::wstring(), doc->getErrorHandler(), true));
        return doc;
    }};
    WnMainFrame3D frame;
    JvView* view = nullptr;
};

// Three described viewpoints and a box at the origin.
inline const char* kThreeViewpoints = "Viewpoint { position 0 0 10 description \"One\" }\n"
                                      "Viewpoint { position 10 0 0 description \"Two\" }\n"
                                      "Viewpoint { position 0 10 0 description \"Three\" }\n"
                                      "Shape { geometry Box { } }\n";

} // namespace appframe::test
