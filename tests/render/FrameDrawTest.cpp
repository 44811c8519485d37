/*
 * Draws small scenes to an off-screen surface and compares pixels with the colours expected. A
 * case adds shapes to a fixture, a frame turns them into records and draws them, and the centre
 * pixel tells which shape won and how it was lit. A second test counts the meshes drawn and reads
 * the depth buffer, to check how transparent shapes are handled.
 */
#include "render/EnvironmentNodes.h"

#include "DrawFixture.h"
#include "ProbeRenderer.h"

#include <GL/gl.h>

using namespace vrml;
using drawtest::DrawFixture;
using drawtest::Rgb;

namespace {

// Also serves as the mark of cases in which nothing is visible, for which the separate corner
// check is skipped.
const Rgb kClear{{51, 102, 153}};
const qwk::Color3F kRed(1, 0, 0);

} // namespace

TEST(FrameDraw, ShapesAndTheirAppearances)
{
    struct Case {
        const char* name;
        std::function<void(DrawFixture&)> build;
        Rgb centre;
    };
    const Case cases[] = {
        {"empty scene: the clear colour", [](DrawFixture&) {}, kClear},
        {"no appearance: white, unlit", [](DrawFixture& f) { f.add(f.pass.box(2)); }, {{255, 255, 255}}},
        {"red material under the headlight",
         [](DrawFixture& f) { f.add(f.pass.box(2), f.material(kRed)); },
         {{255, 0, 0}}},
        {"headlight off, no lights: the ambient term alone",
         [](DrawFixture& f) {
             // Without the headlight no light reaches the box, and red falls from 255 to about 10.
             f.man().layerAt(0)->viewData.headlightOn = false;
             f.add(f.pass.box(2), f.material(kRed));
         },
         {{10, 0, 0}}},
        {"black diffuse and specular: the emissive colour, unlit",
         [](DrawFixture& f) { f.add(f.pass.box(2), f.unlit(qwk::Color3F(0, 1, 0))); },
         {{0, 255, 0}}},
        {"colour node: vertex colours, unlit, whatever the material",
         [](DrawFixture& f) {
             auto* m = f.mesh(true, [](qwk::BgGeom& g) {
                 drawtest::square(g, false, std::vector<qwk::Color3F>(4, qwk::Color3F(0, 0, 1)));
             });
             m->hasColor = true;
             f.add(m, f.material(kRed));
         },
         {{0, 0, 255}}},
        {"non-solid quad from behind: visible, lit by its own outward normal",
         [](DrawFixture& f) {
             auto* m = f.mesh(true, [](qwk::BgGeom& g) { drawtest::square(g, true); });
             // Turns culling off for this quad. The next case draws the same one as solid, and
             // there only the background is left.
             m->solid = false;
             f.add(m, f.material(kRed));
         },
         {{255, 0, 0}}},
        {"solid quad from behind: culled",
         [](DrawFixture& f) {
             auto* m = f.mesh(true, [](qwk::BgGeom& g) { drawtest::square(g, true); });
             f.add(m, f.material(kRed));
         },
         kClear},
        {"transparency 1: not drawn, the shape behind shows",
         [](DrawFixture& f) {
             // The clear box spans z = 0.5 to 1.5, in front of the red face at z = 1. If it wrote
             // depth, it would hide the red box.
             f.addAt(qwk::Point3D(0, 0, 1), f.pass.box(1), f.unlit(qwk::Color3F(0, 0, 1), 1.0));
             f.add(f.pass.box(2), f.unlit(kRed));
         },
         {{255, 0, 0}}},
        {"transparent blue in front of red blends",
         [](DrawFixture& f) {
             // Half of blue over half of red gives 127.5 in both channels. The blue box is added
             // first, yet it has to be drawn after the opaque one to blend with it.
             f.addAt(qwk::Point3D(0, 0, 2), f.pass.box(1), f.unlit(qwk::Color3F(0, 0, 1), 0.5));
             f.add(f.pass.box(2), f.unlit(kRed));
         },
         {{127, 0, 127}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f;
        ASSERT_NE(f.surface, nullptr);
        c.build(f);
        f.frame();
        const Rgb got = f.centre();
        EXPECT_TRUE(drawtest::near(got, c.centre)) << got;
        // The box of side 2 at 10 units never reaches the corner.
        if (!(c.centre == kClear)) {
            const Rgb corner = f.pixel(2, 2);
            EXPECT_TRUE(drawtest::near(corner, kClear)) << corner;
        }
    }
}

// With a transparent shape present, both shapes go through two passes, which makes 2 x 2 = 4
// meshes. An opaque scene needs one pass and 2 meshes.
TEST(FrameDraw, TransparentLayersAreDrawnTwiceWithoutDepthWrites)
{
    for (bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "with a transparent shape" : "opaque only");
        DrawFixture f;
        ASSERT_NE(f.surface, nullptr);
        f.add(f.pass.box(2), f.unlit(kRed));
        f.addAt(qwk::Point3D(0, 0, 2), f.pass.box(1),
                f.unlit(qwk::Color3F(0, 0, 1), transparent ? 0.5 : 0.0));
        // Stops short of drawing, so that the counting renderer is the one that draws the records.
        f.buildRecords();
        drawtest::ProbeRenderer counter(f.surface.get());
        counter.render(f.man().passOutput());
        EXPECT_EQ(counter.meshes, transparent ? 4 : 2);

        // The red box's face is at one depth across; the blue box (drawn over
        // its centre only) writes depth when opaque, never when blended.
        ASSERT_TRUE(f.surface->makeCurrent());
        float centre = 0.0f;
        float redOnly = 0.0f;
        glReadPixels(32, 32, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &centre);
        // Seven pixels right of the centre lies on the red face but outside the blue one. Seen
        // from z = 10, the red edge is at 1/9 of the distance and the blue edge at 0.5/7.5, nearer
        // the middle.
        glReadPixels(39, 32, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &redOnly);
        f.surface->doneCurrent();
        if (transparent)
            EXPECT_NEAR(centre, redOnly, 1e-6);
        else
            EXPECT_LT(centre, redOnly - 1e-4);
    }
}
