/*
 * Checks the colour that points, lines and surfaces drawn as edges get when their geometry has no
 * colour node. The first test builds a small scene per case, runs a probing renderer over the pass
 * output and reads the current OpenGL colour from inside the probe. The second draws whole frames
 * and reads pixels back, once from buffers and once from a display list. Each case has its own
 * DrawFixture, and the scene is filled before records are built or a frame is drawn.
 */
#include "DrawFixture.h"
#include "ProbeRenderer.h"

#include <GL/gl.h>

using namespace vrml;
using drawtest::DrawFixture;
using drawtest::Rgb;

namespace {

RnBGeometry* pointSet(DrawFixture& f)
{
    return f.mesh(false, [](qwk::BgGeom& g) {
        drawtest::pointsOrLines(g, qwk::BgKind::POINTS, {{0, 0, 0}, {1, 0, 0}});
    });
}

// A surface node drawn as its edges.
RnBGeometry* wireframe(DrawFixture& f)
{
    RnBGeometry* m = f.mesh(true, [](qwk::BgGeom& g) {
        drawtest::pointsOrLines(g, qwk::BgKind::LINES, {{-1, 0, 0}, {1, 0, 0}});
    });
    m->drawAsLines = true;
    return m;
}

} // namespace

TEST(LineColour, PointsAndLinesWithoutColourNode)
{
    struct Case {
        const char* name;
        std::function<void(DrawFixture&)> build;
        float expected[4];
    };
    const Case cases[] = {
        {"point set: the emissive colour with its alpha",
         [](DrawFixture& f) {
             // Diffuse blue and emissive red differ on purpose, so the result shows which of the
             // two was taken.
             f.add(pointSet(f), f.material(qwk::Color3F(0, 0, 1), qwk::Color3F(1, 0, 0), 0.5));
         },
         {1, 0, 0, 0.5f}},
        {"point set without appearance: unlit white",
         [](DrawFixture& f) { f.add(pointSet(f)); },
         {1, 1, 1, 1}},
        {"point set in an appearance without material: unlit white",
         [](DrawFixture& f) { f.add(pointSet(f), f.pass.make<RnAppearance>()); },
         {1, 1, 1, 1}},
        {"surface as lines, default diffuse: grey",
         [](DrawFixture& f) { f.add(wireframe(f), f.material(qwk::Color3F(0.8f, 0.8f, 0.8f))); },
         {0.8f, 0.8f, 0.8f, 1}},
        {"surface as lines, black diffuse: grey",
         [](DrawFixture& f) {
             // The green emissive colour must not show up: black diffuse is replaced by the 0.8
             // grey, not by the emissive colour.
             f.add(wireframe(f), f.material(qwk::Color3F(0, 0, 0), qwk::Color3F(0, 1, 0)));
         },
         {0.8f, 0.8f, 0.8f, 1}},
        {"surface as lines, another diffuse: that colour, opaque",
         [](DrawFixture& f) { f.add(wireframe(f), f.material(qwk::Color3F(0, 0, 1), {}, 0.5)); },
         {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f;
        ASSERT_NE(f.surface, nullptr);
        c.build(f);
        f.buildRecords();
        drawtest::ProbeRenderer renderer(f.surface.get());
        // -1 lies outside the range of the expected colours, so the comparison fails if the probe
        // never stores one.
        float colour[4] = {-1, -1, -1, -1};
        renderer.probe = [&](const ErBGeometry&) {
            // Keeps the colour of the first mesh only; later meshes must not overwrite it.
            if (renderer.meshes == 1)
                glGetFloatv(GL_CURRENT_COLOR, colour);
        };
        renderer.render(f.man().passOutput());
        ASSERT_GE(renderer.meshes, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(colour[i], c.expected[i], 1e-6) << "component " << i;
    }
}

namespace {

// The first pixel of column x within rows [from, to] that is not the clear colour.
Rgb firstDrawn(DrawFixture& f, int x, int from, int to)
{
    const Rgb clear{{51, 102, 153}};
    // Scans a range of rows because the exact row a thin line lands on depends on rasterisation.
    // If nothing was drawn the clear colour comes back, which matches neither expected colour.
    for (int y = from; y <= to; ++y) {
        const Rgb p = f.pixel(x, y);
        if (!drawtest::near(p, clear))
            return p;
    }
    return clear;
}

} // namespace

TEST(LineColour, ALineSetUsedTwiceShowsEachInstancesOwnColour)
{
    for (const bool buffers : {true, false}) {
        SCOPED_TRACE(buffers ? "drawn from buffers" : "drawn from a display list");
        DrawFixture f;
        ASSERT_NE(f.surface, nullptr);
        f.man().renderer().openGl().bufferObjectsOn = buffers;
        RnBGeometry* line = f.mesh(false, [](qwk::BgGeom& g) {
            drawtest::pointsOrLines(g, qwk::BgKind::LINES, {{-3, 0, 0}, {3, 0, 0}});
        });
        // Both instances share one geometry node and so one buffer or display list; a colour
        // stored in it would show up on both lines.
        f.addAt(qwk::Point3D(0, 1, 0), line, f.unlit(qwk::Color3F(1, 0, 0)));
        f.addAt(qwk::Point3D(0, -1, 0), line, f.unlit(qwk::Color3F(0, 1, 0)));
        // The second frame replays what was filled under the first instance.
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            f.frame();
            // Makes sure the intended path was really taken, as both paths should give the same
            // picture.
            ASSERT_NE(buffers ? line->meshBuffer : line->displayList, 0u);
            // y = +1 and y = -1 lie about 7.7 pixels above and below the centre.
            EXPECT_TRUE(drawtest::near(firstDrawn(f, 32, 36, 44), Rgb{{255, 0, 0}}))
                << firstDrawn(f, 32, 36, 44);
            // The lower line lies near row 32 - 7.7 = 24.3, so rows 20 to 28 contain it and leave
            // out the upper one near 39.7.
            EXPECT_TRUE(drawtest::near(firstDrawn(f, 32, 20, 28), Rgb{{0, 255, 0}}))
                << firstDrawn(f, 32, 20, 28);
        }
    }
}
