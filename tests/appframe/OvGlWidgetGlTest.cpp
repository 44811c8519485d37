/*
 * Shows a small VRML scene in a real OpenGL widget, reads the frame back and checks its pixels.
 * The widget calls into its subclass to build the world once the context exists, to draw a frame,
 * and to release the world while the context is still current. Building and releasing are noted in
 * a trace owned by the test, which can therefore check the teardown after the widget is gone.
 */
#include "tests/common/RequireEnv.h"
#include "tests/common/ScratchFolder.h"

#include "appframe/OvGlWidget.h"
#include "base/QwkErrorHandler.h"
#include "render/RenderMan.h"
#include "runtime/Locale.h"
#include "runtime/RUpdater.h"
#include "runtime/WorldBuild.h"
#include "view3d/View3D.h"
#include "x3ddoc/G3dDoc.h"

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLContext>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class QuietErrors : public qwk::QwkErrorHandler {
  public:
    void showStatus(const std::wstring&) override {}
    void addWarning(const std::wstring&) override {}
    void addError(const std::wstring&) override { ++errors; }
    void addErrorAndShow(const std::wstring&) override { ++errors; }
    int errors = 0;
};

// What the widget saw as it went.
struct Trace {
    bool made = false;
    bool madeWithContextCurrent = false;
    bool deletedWithContextCurrent = false;
    // A count instead of a flag, so that a second release would show.
    int deleted = 0;
};

// The editor's way of showing a scene in a window: a world with its view,
// made when the widget's context exists, drawn on each paint.
class SceneWidget : public OvGlWidget {
  public:
    SceneWidget(std::string path, Trace& trace) : path_(std::move(path)), trace_(trace) {}
    // Released here and not left to the base class: once this destructor has finished, a virtual
    // call no longer reaches the destroyRenderer below, and the members it resets are gone.
    ~SceneWidget() override { releaseRenderer(); }

  protected:
    void createRenderer(vrml::DrawingSurface* surface) override
    {
        trace_.made = true;
        trace_.madeWithContextCurrent = QOpenGLContext::currentContext() == context();
        locale_.reset(vrml::createLocale(false, &errors_));
        locale_->recreateWorlds();
        view_ = locale_->attachView(surface, true);
        const std::wstring path(path_.begin(), path_.end());
        document_ = std::make_unique<vrml::G3dDoc>(path, &errors_, false);
        // After a failed load the world stays empty, but view_ is already set, which drawFrame
        // relies on.
        if (!document_->loadFile(path))
            return;
        vrml::buildWorldFromDocument(document_.get(), locale_.get(), false);
        int first = 0;
        locale_->bindViewpointByIndex(first);
    }
    void drawFrame() override
    {
        vrml::RenderMan& manager = *view_->getRenderMan();
        // Set again for each frame, so a resize is picked up by the next draw.
        manager.windowWidth = surface()->width();
        manager.windowHeight = surface()->height();
        if (view_->getRUpdater()->pollLayerChanges())
            view_->getRUpdater()->rebuildLayers();
        manager.draw();
        manager.afterFrame();
    }
    void destroyRenderer() override
    {
        ++trace_.deleted;
        trace_.deletedWithContextCurrent = QOpenGLContext::currentContext() == context();
        locale_.reset();
        document_.reset();
    }

  private:
    std::string path_;
    Trace& trace_;
    // Declared before the locale and the document, which are given its address, so that it is
    // destroyed after them.
    QuietErrors errors_;
    std::unique_ptr<vrml::Locale> locale_;
    std::unique_ptr<vrml::G3dDoc> document_;
    vrml::View3D* view_ = nullptr;
};

// A red square in vertex colours, drawn unlit, in front of the viewpoint.
const char* const kRedSquare = R"(#VRML V2.0 utf8
Viewpoint { position 0 0 4 }
Shape {
  geometry IndexedFaceSet {
    solid FALSE
    coord Coordinate { point [ -1 -1 0, 1 -1 0, 1 1 0, -1 1 0 ] }
    coordIndex [ 0 1 2 3 -1 ]
    colorPerVertex FALSE
    color Color { color [ 1 0 0 ] }
  }
}
)";

// Runs on a real X display (the "xcb" platform; see tests/CMakeLists.txt),
// where the widget gets an OpenGL context of its own.
TEST(GlWindow, DrawsTheSceneAndDeletesItsObjectsWithItsContextCurrent)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        ORVEL_ENV_MISSING() << "needs the xcb platform, not "
                            << QGuiApplication::platformName().toStdString();
    ScratchFolder folder;
    const std::string scene = folder.write("red.wrl", std::string(kRedSquare));
    // Lives outside the block because the widget still writes to it while being destroyed.
    Trace trace;
    {
        SceneWidget widget(scene, trace);
        widget.resize(64, 64);
        widget.show();
        // Grabbing renders the widget, so the scene has been built and drawn when this returns.
        const QImage frame = widget.grabFramebuffer();
        // Checked ahead of the trace, so that a display without OpenGL is reported as a missing
        // environment and not as a drawing failure.
        if (!widget.context() || !widget.context()->isValid())
            ORVEL_ENV_MISSING() << "no OpenGL context on this display";
        ASSERT_TRUE(trace.made);
        EXPECT_TRUE(trace.madeWithContextCurrent);
        ASSERT_FALSE(frame.isNull());
        // From 4 away with the default field of view of about 0.785, the view reaches 4 *
        // tan(0.39), about 1.66, from the centre. The square reaches 1, about 60% of that, so the
        // centre is red and pixel 1, 1 lies outside.
        const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
        EXPECT_EQ(centre.red(), 255);
        EXPECT_EQ(centre.green(), 0);
        EXPECT_EQ(centre.blue(), 0);
        const QColor corner = frame.pixelColor(1, 1);
        EXPECT_EQ(corner.red(), 0) << "the clear colour around the square";
    }
    EXPECT_EQ(trace.deleted, 1);
    EXPECT_TRUE(trace.deletedWithContextCurrent);
}

} // namespace
