// The editor's frame over an editor document and an editor view whose world
// has no drawing surface; settings go to a scratch folder. Tests open a
// classic-encoding scene text and drive the frame's commands and operations.
#pragma once

#include "tests/common/ScratchFolder.h"

#include "appframe/CommandRegistry.h"
#include "appframe/WnCDocument.h"
#include "base/BoundingBox.h"
#include "editor/document/OvDoc.h"
#include "editor/frame/AppFactories.h"
#include "editor/frame/CMainFrame.h"
#include "editor/view/OvlView.h"
#include "x3ddoc/G3dDoc.h"

#include <QAction>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace editor::test {

inline std::wstring widen(const std::string& s)
{
    return std::wstring(s.begin(), s.end());
}

template <typename Frame = CMainFrame> class EditorFrameFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.ok());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.path()));
        document = std::make_unique<WnCDocument>(createAppDoc);
        frame = std::make_unique<Frame>();
    }

    // Loads the scene (a VRML97 header is put in front), makes the editor's
    // view over it, builds the world with the bridge and runs the first tick.
    void open(const std::string& body)
    {
        const std::string path = folder.write("scene.wrl", "#VRML V2.0 utf8\n" + body);
        ASSERT_TRUE(doc()->document()->loadFile(widen(path)));
        attachView();
    }
    // The same for a scene of X3D nodes, with an X3D 3.2 header.
    void openX3D(const std::string& body)
    {
        const std::string path = folder.write("scene.x3dv", "#X3D V3.2 utf8\nPROFILE Full\n" + body);
        ASSERT_TRUE(doc()->document()->loadFile(widen(path)));
        attachView();
    }
    // The view over the present document, which stays empty when nothing was opened.
    void attachView()
    {
        view = dynamic_cast<OvlView*>(
            createAppView(3, nullptr, nullptr, nullptr, doc()->root(), doc()->getErrorHandler()));
        ASSERT_NE(view, nullptr);
        doc()->setView(view);
        doc()->attachWorld(view);
        doc()->document()->clearUndoHistory();
        // What opening a scene does after the build: the first viewpoint.
        qwk::DBoundingBox box;
        view->onSceneLoaded(box);
        EXPECT_TRUE(view->onTimer()) << "the first tick draws the first frame";
        frame->setActiveDocument(document.get());
    }

    void TearDown() override
    {
        if (frame)
            frame->setActiveDocument(nullptr);
        if (AppDoc* app = document->appDoc()) {
            app->close();
            document->clearAppDoc();
        }
        if (view)
            view->release();
        view = nullptr;
        frame.reset();
        document.reset();
    }

    OvDoc* doc() const { return static_cast<OvDoc*>(document->appDoc()); }
    vrml::G3dDoc* scene() const { return doc()->document(); }
    CommandRegistry& commands() const { return frame->commands(); }
    bool enabled(int id) const
    {
        commands().update(id);
        return commands().action(id)->isEnabled();
    }
    bool checked(int id) const
    {
        commands().update(id);
        return commands().action(id)->isChecked();
    }

    ScratchFolder folder;
    std::unique_ptr<WnCDocument> document;
    std::unique_ptr<Frame> frame;
    OvlView* view = nullptr;
};

} // namespace editor::test
