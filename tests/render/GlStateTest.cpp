/*
 * Builds small scenes, draws them into an offscreen surface and asks OpenGL for the light, fog and
 * material values in force while a shape is drawn. Each case pairs an optional build step, which
 * changes the node tree, with a read step that runs inside the probe renderer's callback, because
 * the values have to be read during drawing. A new fixture per case keeps one case's state out of
 * the next. The last test draws nothing through the probe and checks how the far distance is
 * widened for a background.
 */
#include "render/EnvironmentNodes.h"
#include "render/ErBackground.h"
#include "render/RnLayerData.h"

#include "DrawFixture.h"
#include "ProbeRenderer.h"

#include <GL/gl.h>

#include <cmath>

using namespace vrml;
using drawtest::DrawFixture;
using drawtest::ProbeRenderer;

namespace {

// Colours and positions fill all four floats; a single value such as the spot exponent lands in
// component 0.
float lightValue(int light, GLenum name, int component = 0)
{
    float v[4] = {};
    glGetLightfv(GLenum(GL_LIGHT0 + light), name, v);
    return v[component];
}

// The buffer holds four floats, so name must be a state of at most four values; a matrix would
// write sixteen.
float floatValue(GLenum name)
{
    float v[4] = {};
    glGetFloatv(name, v);
    return v[0];
}

RnAppearance* shiny(DrawFixture& f, double shininess)
{
    RnAppearance* a = f.material(qwk::Color3F(1, 0, 0));
    a->shininess = shininess;
    return a;
}

} // namespace

// What OpenGL holds while a shape is drawn, read at the first mesh.
TEST(GlState, LightsFogAndMaterialWhileAShapeIsDrawn)
{
    struct Case {
        const char* name;
        std::function<void(DrawFixture&)> build;
        std::function<float()> read;
        float expected;
    };
    const Case cases[] = {
        {"the headlight and seven lights fill the eight slots; an eighth is not shown",
         [](DrawFixture& f) {
             auto* group = f.pass.transform(qwk::Point3D());
             // The intensities 0.1 to 0.8 tell the lights apart. The headlight takes slot 0, so
             // light i lands in slot i: slot 7 reads 0.7 and the light of 0.8 finds no slot.
             for (int i = 1; i <= 8; ++i) {
                 auto* light = f.pass.make<RnDirLight>();
                 light->set({0.0, i / 10.0, qwk::Color3F(1, 1, 1), qwk::Point3D(0, 0, -1)}, true);
                 group->children.append(light);
             }
             group->children.append(f.pass.shape(f.pass.box(2)));
             f.scene().children.append(group);
         },
         [] {
             for (int i = 0; i < 8; ++i)
                 if (!glIsEnabled(GLenum(GL_LIGHT0 + i)))
                     return -1.0f;
             return lightValue(7, GL_DIFFUSE);
         },
         0.7f},
        {"a spot whose beam is not below its cut-off has exponent 0",
         [](DrawFixture& f) {
             auto* spot = f.pass.make<RnSpotLight>();
             spot->set({0.0, qwk::Point3D(1, 0, 0), 0.8, qwk::Color3F(1, 1, 1), 0.5, qwk::Point3D(0, 0, -1),
                        1.0, qwk::Point3D(0, 0, 5), 100.0},
                       true);
             f.scene().children.append(spot);
             f.add(f.pass.box(2));
         },
         [] { return lightValue(1, GL_SPOT_EXPONENT); }, 0.0f},
        {"a narrower beam halves the intensity at its width",
         [](DrawFixture& f) {
             auto* spot = f.pass.make<RnSpotLight>();
             // The exponent e solves cos(0.3)^e = 0.5, so e = ln 2 / -ln(cos 0.3), about 0.693 /
             // 0.0457 = 15.2.
             spot->set({0.0, qwk::Point3D(1, 0, 0), 0.3, qwk::Color3F(1, 1, 1), 0.5, qwk::Point3D(0, 0, -1),
                        1.0, qwk::Point3D(0, 0, 5), 100.0},
                       true);
             f.scene().children.append(spot);
             f.add(f.pass.box(2));
         },
         [] { return lightValue(1, GL_SPOT_EXPONENT); }, float(std::log(2.0) / -std::log(std::cos(0.3)))},
        {"a point light's quadratic attenuation is 0.5 / radius^2 + a.z",
         [](DrawFixture& f) {
             auto* point = f.pass.make<RnPointLight>();
             // Radius 2 and a.z 0.25 give 0.5 / 4 + 0.25 = 0.375.
             point->set(
                 {0.0, qwk::Point3D(1, 0, 0.25), qwk::Color3F(1, 1, 1), 1.0, qwk::Point3D(0, 0, 5), 2.0},
                 true);
             f.scene().children.append(point);
             f.add(f.pass.box(2));
         },
         [] { return lightValue(1, GL_QUADRATIC_ATTENUATION); }, 0.375f},
        {"a point light's specular colour is its colour times its intensity",
         [](DrawFixture& f) {
             auto* point = f.pass.make<RnPointLight>();
             // Red, green and blue come out as 0.8, 0.4 and 0.2, so reading green also shows that
             // the channels keep their places.
             point->set({0.0, qwk::Point3D(1, 0, 0), qwk::Color3F(1, 0.5f, 0.25f), 0.8, qwk::Point3D(0, 0, 5),
                         100.0},
                        true);
             f.scene().children.append(point);
             f.add(f.pass.box(2));
         },
         [] { return lightValue(1, GL_SPECULAR, 1); }, 0.4f},
        {"a directional light's specular colour is its colour times its intensity",
         [](DrawFixture& f) {
             // In VRML a directional light reaches only what lies below its parent group, so the
             // box goes into the same group.
             auto* group = f.pass.transform(qwk::Point3D());
             auto* light = f.pass.make<RnDirLight>();
             light->set({0.0, 0.5, qwk::Color3F(0.25f, 1, 1), qwk::Point3D(0, 0, -1)}, true);
             group->children.append(light);
             group->children.append(f.pass.shape(f.pass.box(2)));
             f.scene().children.append(group);
         },
         [] { return lightValue(1, GL_SPECULAR, 0); }, 0.125f},
        {"exponential fog of range 0: density 1", nullptr, [] { return floatValue(GL_FOG_DENSITY); }, 1.0f},
        {"exponential fog of range 0: end 1", nullptr, [] { return floatValue(GL_FOG_END); }, 1.0f},
        {"exponential fog of range 10: density ln 10 / 10",
         [](DrawFixture& f) { f.man().layerAt(0)->fog->visibilityRange = 10.0; },
         [] { return floatValue(GL_FOG_DENSITY); }, float(std::log(10.0) / 10.0)},
        {"shininess 0.5 gives 64", [](DrawFixture& f) { f.add(f.pass.box(2), shiny(f, 0.5)); },
         [] {
             float v[4] = {};
             glGetMaterialfv(GL_FRONT, GL_SHININESS, v);
             return v[0];
         },
         64.0f},
        {"shininess 2 gives 128", [](DrawFixture& f) { f.add(f.pass.box(2), shiny(f, 2.0)); },
         [] {
             // OpenGL accepts at most 128 here, so 2 * 128 = 256 has to be capped.
             float v[4] = {};
             glGetMaterialfv(GL_FRONT, GL_SHININESS, v);
             return v[0];
         },
         128.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawFixture f;
        ASSERT_NE(f.surface, nullptr);
        // The fog setup depends on the case name: a new fog case must have "fog" in it. Range 0 is
        // set here and build runs later, so the range 10 case can overwrite it, while the two
        // range 0 cases need no build.
        const bool fogCase = std::string(c.name).find("fog") != std::string::npos;
        if (fogCase) {
            auto* fog = f.hold(f.pass.make<RnFog>());
            fog->linear = false;
            fog->visibilityRange = 0.0;
            f.man().layerAt(0)->fog = fog;
            f.add(f.pass.box(2));
        }
        // Calling an empty std::function throws, hence the test. The nodes must be complete before
        // buildRecords() makes records from them.
        if (c.build)
            c.build(f);
        f.buildRecords();
        ProbeRenderer probe(f.surface.get());
        float got = -100.0f;
        // Later meshes must not overwrite the first reading. The start value -100 matches no
        // expected value, so a probe that did not read fails the case.
        probe.probe = [&](const ErBGeometry&) {
            if (probe.meshes == 1)
                got = c.read();
        };
        probe.render(f.man().passOutput());
        ASSERT_GE(probe.meshes, 1);
        EXPECT_NEAR(got, c.expected, 1e-3);
        if (fogCase)
            f.man().layerAt(0)->fog = nullptr;
    }
}

TEST(GlState, FarDistanceMakesRoomForTheBackground)
{
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "with a background" : "without");
        passtest::PassFixture f;
        // This frame gives the layer its first layout group, which front() below relies on.
        f.frame();
        ErLayer& layer = f.layer();
        // A visibility limit of 20 makes the layer's own far distance 20.
        layer.visibilityLimit = 20.0;
        if (background)
            layer.layoutGroups.front()->background = std::make_unique<ErBackground>(nullptr);
        double nearZ = 0.0;
        double farZ = 0.0;
        layer.computeDepthRange(nearZ, farZ, qwk::Point3D());
        ASSERT_DOUBLE_EQ(farZ, 20.0);
        // Changes farZ in place: 20 doubles to 40 without a background, and becomes 30000 with
        // one, beyond the radius of about 20000 at which backgrounds are kept.
        OgRenderer::frameDepthRange(layer, qwk::Point3D(), nearZ, farZ);
        EXPECT_DOUBLE_EQ(farZ, background ? 30000.0 : 40.0);
    }
}
