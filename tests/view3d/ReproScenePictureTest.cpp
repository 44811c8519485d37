// The small scenes of the shared repro folder, each drawn off screen as
// orvelshot draws it and probed where its README says what must be seen.
#include "tests/common/RecordingErrors.h"
#include "tests/common/RequireEnv.h"
#include "tests/common/TestPaths.h"

#include "base/Image.h"
#include "render/EglSurface.h"
#include "view3d/SceneSnapshot.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vrml::test {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

struct Rgb {
    int r, g, b;
};

// A point of the picture as a fraction of its width and height, from the
// top left as the picture is seen, and the colour it must have.
struct Probe {
    double x, y;
    Rgb colour;
    int tolerance = 12;
};

struct ReproCase {
    const char* file;
    std::vector<Probe> probes;
};

// One row per scene: what its README says a correct picture shows.
const std::vector<ReproCase>& reproCases()
{
    static const std::vector<ReproCase> cases = {
        // The Viewpoint and the box turn together with their parent.
        {"viewpoint-in-rotated-transform.x3dv", {{0.5, 0.5, {255, 0, 0}}}},
        // Turned 180 degrees about x: the ground above, the sky below.
        {"background-in-rotated-transform.x3dv", {{0.5, 0.1, {153, 77, 26}}, {0.5, 0.9, {51, 102, 204}}}},
        // Turned 90 degrees about y: the right face ahead.
        {"background-faces-turned.x3dv", {{0.5, 0.5, {255, 255, 0}}, {0.1, 0.1, {255, 255, 0}}}},
        // The front face up to its edge, the top face above it, no sky.
        {"background-faces-and-sky.x3dv",
         {{0.5, 0.6, {255, 0, 0}},
          {0.5, 0.45, {255, 0, 0}},
          {0.5, 0.33, {255, 255, 255}},
          {0.5, 0.12, {255, 255, 255}}}},
        // The end cap faces the viewer with a corner of the picture in each
        // of its corners; the probes lie a tenth inside, where the picture
        // blends a little towards its middle.
        {"extrusion-cap-texture.x3dv",
         {{0.38, 0.33, {0, 0, 255}, 64},
          {0.62, 0.33, {0, 128, 0}, 64},
          {0.38, 0.67, {255, 0, 0}, 64},
          {0.62, 0.67, {255, 255, 0}, 64}}},
        // The light straight ahead of the sphere's front: a white highlight,
        // shaded between the sphere's vertices.
        {"specular-from-pointlight.wrl", {{0.5, 0.5, {255, 255, 255}, 30}}},
        // Alpha 0.2 of blue over the red box, and over the black beside it.
        {"colorrgba-alpha.x3dv", {{0.5, 0.5, {204, 0, 51}}, {0.5, 0.3, {0, 0, 51}}}},
        // The top and the left edge of the outline, one pixel wide, unlit white.
        {"lines-without-material.x3dv", {{0.5, 0.2625, {255, 255, 255}}, {0.322, 0.5, {255, 255, 255}}}},
        // REPLACE shows red, then the opaque blue texture takes its own alpha's weight.
        {"multitexture-blendtexturealpha.x3dv", {{0.5, 0.5, {0, 0, 255}}}},
        // The body's Box stands for the instance in the geometry field.
        {"proto-instance-as-geometry.x3dv", {{0.5, 0.5, {255, 0, 0}}, {0.05, 0.05, {0, 0, 0}}}},
        // The field default's USE keeps the green Material named before the prototype.
        {"proto-default-uses-outer-def.wrl", {{0.27, 0.5, {255, 0, 0}}, {0.73, 0.5, {0, 253, 0}}}},
        // Checker on the left; red and blue halves on the box inside the Collision.
        {"texture-inside-collision.wrl",
         {{0.38, 0.42, {255, 255, 255}},
          {0.24, 0.42, {0, 0, 0}},
          {0.62, 0.5, {255, 0, 0}},
          {0.77, 0.5, {0, 0, 255}}}},
        // The file name is a path: "%41" in it is no "A".
        {"percent%41-in-name.x3dv", {{0.5, 0.5, {212, 212, 212}}, {0.05, 0.05, {0, 0, 0}}}},
    };
    return cases;
}

Rgb pixelAt(const qwk::Image& image, double fx, double fy)
{
    const int x = std::min(image.width() - 1, static_cast<int>(fx * image.width()));
    const int y = std::min(image.height() - 1, static_cast<int>(fy * image.height()));
    const uint8_t* p = image.pixelAt(x, image.height() - 1 - y);
    return {p[0], p[1], p[2]};
}

TEST(ReproScenePicture, EachSceneDrawsAsItsReadmeSays)
{
    int width = 0, height = 0;
    if (!EglSurface::maximumSize(width, height))
        ORVEL_ENV_MISSING() << "no EGL display";
    for (const ReproCase& c : reproCases()) {
        SCOPED_TRACE(c.file);
        testsupport::RecordingErrors errors;
        SnapshotFailure failure;
        const std::string path = std::string(ORVEL_REPRO_DIR) + "/" + c.file;
        std::unique_ptr<qwk::Image> picture = drawSceneFile(path, kWidth, kHeight, &errors, failure);
        ASSERT_TRUE(picture) << failure.file << ": " << failure.reason;
        EXPECT_TRUE(errors.errors.empty()) << errors.errors.front();
        for (const Probe& probe : c.probes) {
            const Rgb got = pixelAt(*picture, probe.x, probe.y);
            SCOPED_TRACE(testing::Message() << "at " << probe.x << ", " << probe.y << " got " << got.r << " "
                                            << got.g << " " << got.b);
            EXPECT_NEAR(got.r, probe.colour.r, probe.tolerance);
            EXPECT_NEAR(got.g, probe.colour.g, probe.tolerance);
            EXPECT_NEAR(got.b, probe.colour.b, probe.tolerance);
        }
    }
}

} // namespace
} // namespace vrml::test
