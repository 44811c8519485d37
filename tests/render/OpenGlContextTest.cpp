/*
 * Checks how OpenGl probes a drawing surface and shares its context, what a renderer does when the
 * context or the entry points are withheld, and how GL errors turn into text. Expected values come
 * from asking GL directly or from looking at drawn pixels. LimitedSurface stands between a
 * renderer and a real EglSurface, so the renderer can be refused a surface that the test itself
 * can still use. Direct GL calls need a current context, so the tests take the surface before them
 * and give it back afterwards.
 */
#include "base/ImageMan.h"
#include "render/DrawingSurface.h"
#include "render/ErGeometry.h"
#include "render/OpenGl.h"

#include "DrawFixture.h"
#include "ProbeRenderer.h"

#include <GL/gl.h>

#include <algorithm>

using namespace vrml;
using drawtest::DrawFixture;
using drawtest::Rgb;

namespace {

// Forwards to an EGL surface, but finds no entry point, or cannot be made current.
class LimitedSurface : public DrawingSurface {
  public:
    // The inner surface is borrowed and must outlive this one; the tests meet this by taking it
    // from a fixture declared earlier.
    LimitedSurface(EglSurface* inner, bool currentAllowed) : inner_(inner), currentAllowed_(currentAllowed) {}
    bool makeCurrent() override { return currentAllowed_ && inner_->makeCurrent(); }
    bool isCurrent() override { return currentAllowed_ && inner_->isCurrent(); }
    void doneCurrent() override { inner_->doneCurrent(); }
    void swapBuffers() override {}
    int width() const override { return inner_->width(); }
    int height() const override { return inner_->height(); }
    void* getProcAddress(const char*) const override { return nullptr; }

  private:
    EglSurface* inner_;
    bool currentAllowed_;
};

// Returns void because ASSERT_TRUE returns from the function it stands in. The surface is given up
// at the end, so a renderer that follows has to take the context itself.
void clearTo(EglSurface& surface, float r, float g, float b)
{
    ASSERT_TRUE(surface.makeCurrent());
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    surface.doneCurrent();
}

} // namespace

TEST(OpenGlContext, ProbeReadsVersionExtensionsAndEntryPoints)
{
    auto surface = drawtest::makeSurface(16);
    ASSERT_NE(surface, nullptr);
    // Set to a value the real limit is expected to exceed, so the comparison with
    // GL_MAX_TEXTURE_SIZE below shows that createContext stored what it read.
    qwk::ImageMan::instance()->setMaxTextureSize(1);
    OpenGl gl;
    ASSERT_TRUE(gl.createContext(surface.get(), true, nullptr));
    EXPECT_FALSE(surface->isCurrent()) << "the context is released after creation";

    ASSERT_TRUE(surface->makeCurrent());
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    surface->doneCurrent();
    // "4.5 (Compatibility Profile) Mesa ..." reads as 405.
    const int major = version[0] - '0';
    // Index 2 skips the dot; major and minor are thus taken as one digit each.
    const int minor = version[2] - '0';
    EXPECT_EQ(gl.version, major * 100 + minor) << version;
    EXPECT_TRUE(gl.hasMultitexture);
    EXPECT_TRUE(gl.hasTexEnvCombine);
    EXPECT_TRUE(gl.hasTexEnvDot3);
    EXPECT_TRUE(gl.hasTexEnvCrossbar);
    EXPECT_NE(gl.activeTexture, nullptr);
    EXPECT_NE(gl.multiTexCoord2f, nullptr);
    EXPECT_GT(gl.textureUnits, 1);
    EXPECT_EQ(qwk::ImageMan::instance()->maxTextureSize(), maxTexture);
    EXPECT_NE(std::find(gl.extensions.begin(), gl.extensions.end(), "GL_ARB_multitexture"),
              gl.extensions.end());
}

TEST(OpenGlContext, NestedUsersLeaveTheContextCurrentAndClosingStopsEverything)
{
    auto surface = drawtest::makeSurface(16);
    ASSERT_NE(surface, nullptr);
    OpenGl gl;
    ASSERT_TRUE(gl.createContext(surface.get(), true, nullptr));
    bool wasCurrent = true;
    ASSERT_TRUE(gl.makeCurrent(wasCurrent));
    EXPECT_FALSE(wasCurrent);
    ASSERT_TRUE(gl.makeCurrent(wasCurrent));
    EXPECT_TRUE(wasCurrent);
    // One release undoes both calls above, so uses are not counted: an inner user that got
    // wasCurrent as true has to leave the release to the outer one.
    gl.release();
    EXPECT_FALSE(surface->isCurrent());
    EXPECT_FALSE(gl.current);

    gl.closing = true;
    EXPECT_FALSE(gl.makeCurrent(wasCurrent));
    EXPECT_FALSE(surface->isCurrent());
}

TEST(OpenGlContext, AClosingOrUnusableSurfaceDrawsAndDeletesNothing)
{
    for (bool closing : {true, false}) {
        SCOPED_TRACE(closing ? "closing" : "cannot be made current");
        DrawFixture f;
        ASSERT_NE(f.surface, nullptr);
        f.add(f.pass.box(2), f.unlit(qwk::Color3F(1, 0, 0)));
        f.buildRecords();
        clearTo(*f.surface, 0, 1, 0);
        LimitedSurface unusable(f.surface.get(), false);
        // The cast gives both arms of the conditional one type, as EglSurface and LimitedSurface
        // are related only through DrawingSurface.
        OgRenderer renderer(nullptr, closing ? static_cast<DrawingSurface*>(f.surface.get()) : &unusable,
                            false, true);
        if (closing)
            renderer.setClosing();
        renderer.render(f.man().passOutput());
        renderer.queueDisplayListDeletion(7);
        renderer.deleteQueuedObjects();
        // The id stays queued because deleting it needs a current context; the green from clearTo
        // shows that the red box was not drawn either.
        EXPECT_EQ(renderer.displayListQueue(), std::vector<uint32_t>{7});
        EXPECT_TRUE(drawtest::near(f.centre(), Rgb{{0, 255, 0}}));
    }
}

TEST(OpenGlContext, WithoutEntryPointsShapesStillDrawOnOneUnit)
{
    DrawFixture f;
    ASSERT_NE(f.surface, nullptr);
    RnBGeometry* square = f.mesh(true, [](qwk::BgGeom& g) { drawtest::square(g, false); });
    f.add(square, f.unlit(qwk::Color3F(1, 0, 0)));
    f.addAt(qwk::Point3D(2.5, 0, 0), f.pass.box(1), f.unlit(qwk::Color3F(0, 0, 1)));
    f.buildRecords();
    // Two texture-coordinate sets in the record would need the multi-texture
    // entry points (the pass drops them from untextured shapes, so they are
    // put in by hand).
    drawtest::square(asErBGeometry(f.pass.root().shapes().at(0)->geometry.get())->mesh(), false, {}, 2);
    LimitedSurface noEntries(f.surface.get(), true);
    drawtest::ProbeRenderer renderer(&noEntries);
    EXPECT_EQ(renderer.openGl().activeTexture, nullptr);
    EXPECT_EQ(renderer.openGl().multiTexCoord2f, nullptr);
    EXPECT_EQ(renderer.openGl().textureUnits, 1);
    renderer.render(f.man().passOutput());
    EXPECT_EQ(renderer.meshes, 2);
    EXPECT_TRUE(drawtest::near(f.centre(), Rgb{{255, 0, 0}}));
    // The box at x = 2.5 lies about 19 pixels right of the centre.
    EXPECT_TRUE(drawtest::near(f.pixel(32 + 19, 32), Rgb{{0, 0, 255}}));
}

TEST(OpenGlContext, CheckGlErrorNamesEachError)
{
    auto surface = drawtest::makeSurface(4);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->makeCurrent());
    EXPECT_EQ(checkGlError(), "");
    struct Case {
        const char* expected;
        std::function<void()> provoke;
    };
    const Case cases[] = {
        {"OpenGl Error! : Invalid enum\n", [] { glEnable(0xFFFF); }},
        {"OpenGl Error! : Invalid value\n", [] { glLineWidth(-1.0f); }},
        {"OpenGl Error! : Invalid operation\n", [] { glEnd(); }},
        {"OpenGl Error! : Stack overflow\n",
         [] {
             glMatrixMode(GL_MODELVIEW);
             // GL guarantees a modelview stack of at least 32; at that depth 31 pushes fit and the
             // other nine fail, all raising the same error flag.
             for (int i = 0; i < 40; ++i)
                 glPushMatrix();
         }},
        {"OpenGl Error! : Stack underflow\n",
         [] {
             // The case before leaves the stack full, and since at least one of its 40 pushes
             // failed, 40 pops run past the last matrix.
             for (int i = 0; i < 40; ++i)
                 glPopMatrix();
         }},
    };
    for (const Case& c : cases) {
        c.provoke();
        EXPECT_EQ(checkGlError(), c.expected);
        // Reading the error cleared it.
        EXPECT_EQ(checkGlError(), "");
    }
    surface->doneCurrent();
    // Only maps a code to text, so it works without a current context, and it adds no newline as
    // checkGlError does.
    EXPECT_EQ(glErrorText(GL_OUT_OF_MEMORY), "OpenGl Error! : Out of memory");
    for (unsigned code : {0x0506u, 0x1234u})
        EXPECT_EQ(glErrorText(code), "OpenGl Error! : Unknown type");
}
